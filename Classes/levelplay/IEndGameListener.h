#pragma once

// What the end-of-level and pause panels tell the play screen.
class IEndGameListener {
public:
    virtual void goToNextLevel() {}
    virtual void onRetryGame() {}
    virtual void onQuitGame() {}
};
