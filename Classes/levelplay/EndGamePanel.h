#pragma once

#include "levelplay/GamePanel.h"

class IEndGameListener;
class RectangleNode;

// What the win and lose panels share: the listener they hand the player's
// choice to, the container, and the way home (their home button and the
// back key).
class EndGamePanel : public GamePanel {
public:
    RectangleNode* getContainer() const { return container; }

protected:
    // The panel over the play screen: touches blocked, keys on, the
    // container and the title picture at the top. Answers the window's middle.
    Point open(IEndGameListener* endListener, const char* titleFrame);
    void onBackPressed() override;
    void goHome();

    IEndGameListener* listener = nullptr;
    RectangleNode* container = nullptr;
};
