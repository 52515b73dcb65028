#pragma once

#include "levelplay/EndGamePanel.h"

class IEndGameListener;

// The panel of a lost level: its score, a retry and the way to the map.
class LoseGameLayer : public EndGamePanel {
public:
    static constexpr int kReplayAction = 0;
    static constexpr int kHomeAction = 1;

    static LoseGameLayer* create();

    void construct(IEndGameListener* listener, int score);
    void onActionPerformed(EngineObject* sender, int actionId) override;
};
