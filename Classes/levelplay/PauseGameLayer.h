#pragma once

#include "levelplay/GamePanel.h"

// The pause panel: resume, replay or leave for the map. It acts on the
// running play screen, `l_pScene`.
class PauseGameLayer : public GamePanel {
public:
    static constexpr int kResumeAction = 0;
    static constexpr int kReplayAction = 1;
    static constexpr int kHomeAction = 2;

    static PauseGameLayer* create();

    void construct();
    void onActionPerformed(EngineObject* sender, int actionId) override;

protected:
    void onBackPressed() override;

private:
    void goHome();
};
