#include "levelplay/LoseGameLayer.h"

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
    blockTouches();
    enableKeys();
    listener = endListener;
    Size window = getWindowSize();
    float middleX = window.width / 2;
    float middleY = window.height / 2;
    container = addContainer(this);
    addPicture("Lose.png", this, Point(middleX, middleY + 300));
    addPicture("CanhCay.png", this, Point(middleX, 300));
    addMascot("Lose", this, Point(middleX - 150, 310), 10);
    addButton("replay.png", REPLAY_ACTION, this, Point(middleX - 95, 190), 20);
    addButton("home.png", HOME_ACTION, this, Point(middleX + 95, 190), 20);
    addLevelTitle(40, this, Point(middleX + 120, middleY + 50));
    addScoreBoard(score, Color3B::WHITE, container, Point(middleX + 120, middleY - 50));
    EasyTrackerHelper::trackView(getString("LoseGame-Level-%d", theUserData.getCurrentLevel() + 1));
    playMusic("sounds/gameover.mp3");
}

void LoseGameLayer::onActionPerformed(EngineObject*, int actionId) {
    if (actionId == REPLAY_ACTION) {
        onDisappear();
        if (listener) listener->onRetryGame();
        playEffect(CLICK_SOUND);
    } else if (actionId == HOME_ACTION) {
        goHome();
    }
}

void LoseGameLayer::onBackPressed() { goHome(); }

void LoseGameLayer::goHome() {
    onDisappear();
    if (listener) listener->onQuitGame();
    playEffect(CLICK_SOUND);
}
