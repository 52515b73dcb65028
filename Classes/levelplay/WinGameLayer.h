#pragma once

#include "levelplay/EndGamePanel.h"

class IEndGameListener;

// The panel of a won level: its stars and score. Building it moves the
// progress on to the next level, to which its next button leads (or to the
// map after the last level).
class WinGameLayer : public EndGamePanel {
public:
    static constexpr int NEXT_ACTION = 1;
    static constexpr int HOME_ACTION = 2;
    static constexpr int MASCOT_TAG = 3;

    static WinGameLayer* create();

    void construct(IEndGameListener* listener, int score, int stars);
    void onActionPerformed(EngineObject* sender, int actionId) override;

private:
    void addStars(int stars);
    void goNext();
};
