#pragma once

// What the level-start panel tells the play screen.
class IStartGameTargetListener {
public:
    virtual void onStartGame() {}
};
