#pragma once

#include "levelplay/GamePanel.h"

class IEndGameListener;
class RectangleNode;

// The panel of a lost level: its score, a retry and the way to the map.
class LoseGameLayer : public GamePanel {
public:
    static constexpr int REPLAY_ACTION = 0;
    static constexpr int HOME_ACTION = 1;

    static LoseGameLayer* create();

    void construct(IEndGameListener* listener, int score);
    void onActionPerformed(EngineObject* sender, int actionId) override;

    RectangleNode* getContainer() const { return container; }

protected:
    void onBackPressed() override;

private:
    void goHome();

    IEndGameListener* listener = nullptr;
    RectangleNode* container = nullptr;
};
