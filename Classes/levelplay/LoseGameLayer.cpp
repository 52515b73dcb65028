/*
 * Shows the result of a lost level and passes the player's choice on. create() only makes an empty
 * panel; construct() must follow to fill it, store the listener, report the view and start the
 * music. Taps then arrive in onActionPerformed(), which tells a retry from going home.
 */
#include "levelplay/LoseGameLayer.h"

#include "common/GameSound.h"
#include "common/RectangleNode.h"
#include "common/StringHelper.h"
#include "engine/base/CreateAutoreleased.h"
#include "levelplay/IEndGameListener.h"
#include "levelplay/UserData.h"
#include "services/EasyTrackerHelper.h"

LoseGameLayer* LoseGameLayer::create() {
    return createAutoreleased<LoseGameLayer>([](LoseGameLayer& panel) { return panel.init(); });
}

void LoseGameLayer::construct(IEndGameListener* endListener, int score) {
    Point middle = open(endListener, "Lose.png");
    addPicture("CanhCay.png", this, Point(middle.x, 300));
    addMascot("Lose", this, Point(middle.x - 150, 310), 10);
    addButton("replay.png", kReplayAction, this, Point(middle.x - 95, 190), 20);
    addButton("home.png", kHomeAction, this, Point(middle.x + 95, 190), 20);
    addLevelTitle(40, this, Point(middle.x + 120, middle.y + 50));
    addScoreBoard(score, Color3B::kWhite, container, Point(middle.x + 120, middle.y - 50));
    EasyTrackerHelper::trackView(getString("LoseGame-Level-%d", theUserData.getCurrentLevel() + 1));
    GameSound::playMusic("sounds/gameover.mp3", false);
}

void LoseGameLayer::onActionPerformed(EngineObject*, int actionId) {
    if (actionId == kReplayAction) {
        onDisappear();
        // A retry may take this panel out of the scene during the call; the retain around the
        // button callback keeps it alive until the method returns.
        if (listener) listener->onRetryGame();
        GameSound::playEffect(kClickSound);
    } else if (actionId == kHomeAction) {
        goHome();
    }
}
