#pragma once

#include "levelplay/EndGamePanel.h"

class IEndGameListener;

// The panel of a won level: its stars and score. Building it moves the
// progress on to the next level, to which its next button leads (or to the
// map after the last level).
class WinGameLayer : public EndGamePanel {
public:
    static constexpr int kNextAction = 1;
    static constexpr int kHomeAction = 2;
    static constexpr int kMascotTag = 3;

    static WinGameLayer* create();

    void construct(IEndGameListener* listener, int score, int stars);
    void onActionPerformed(EngineObject* sender, int actionId) override;

private:
    void addStars(int stars);
    void goNext();
};
