#include "levelplay/PauseGameLayer.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"
#include "shell/MapScene.h"

PauseGameLayer* PauseGameLayer::create() {
    return createAutoreleased<PauseGameLayer>([](PauseGameLayer& panel) { return panel.init(); });
}

void PauseGameLayer::construct() {
    blockTouches();
    enableKeys();
    float middleX = getWindowSize().width / 2;
    addPicture("CanhCay.png", this, Point(middleX, 390));
    addMascot("Pause", this, Point(middleX, 400), 10);
    addButton("replay.png", REPLAY_ACTION, this, Point(middleX - 150, 230), 20);
    addButton("play.png", RESUME_ACTION, this, Point(middleX, 280));
    addButton("home.png", HOME_ACTION, this, Point(middleX + 150, 230));
}

void PauseGameLayer::onActionPerformed(EngineObject*, int actionId) {
    switch (actionId) {
        case RESUME_ACTION:
            onDisappear();
            if (l_pScene) l_pScene->onResumeGame();
            break;
        case REPLAY_ACTION:
            if (l_pScene) l_pScene->onRetryGame();
            onDisappear();
            break;
        case HOME_ACTION: goHome(); return;
        default: return;
    }
    playEffect(PLAY_SOUND);
}

void PauseGameLayer::onBackPressed() {
    // The level is being decided; its end panel answers the key once it shows.
    if (l_pScene && l_pScene->isLevelBeingDecided()) return;
    goHome();
}

void PauseGameLayer::goHome() {
    onDisappear();
    fadeTo(MapScene::createScene());
    playEffect(PLAY_SOUND);
}
