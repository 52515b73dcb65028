/*
 * Puts a replay, a resume and a home button on the panel and turns each press into a call on the
 * running play screen or a change to the map scene. The ids given to the buttons in construct are
 * the ones onActionPerformed switches on, and the back key leaves by the same goHome as the home
 * button. The level is reached through l_pScene alone, tested for null before each use.
 */
#include "levelplay/PauseGameLayer.h"

#include "common/GameSound.h"
#include "common/SceneFactory.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"

PauseGameLayer* PauseGameLayer::create() {
    return createAutoreleased<PauseGameLayer>([](PauseGameLayer& panel) { return panel.init(); });
}

void PauseGameLayer::construct() {
    blockTouches();
    enableKeys();
    float middleX = getWindowSize().width / 2;
    addPicture("CanhCay.png", this, Point(middleX, 390));
    addMascot("Pause", this, Point(middleX, 400), 10);
    addButton("replay.png", kReplayAction, this, Point(middleX - 150, 230), 20);
    addButton("play.png", kResumeAction, this, Point(middleX, 280));
    addButton("home.png", kHomeAction, this, Point(middleX + 150, 230));
}

void PauseGameLayer::onActionPerformed(EngineObject*, int actionId) {
    switch (actionId) {
        case kResumeAction:
            onDisappear();
            if (l_pScene) l_pScene->onResumeGame();
            break;
        case kReplayAction:
            if (l_pScene) l_pScene->onRetryGame();
            onDisappear();
            break;
        // Returns rather than breaks, since goHome plays the press sound itself and the line after
        // the switch would play it twice.
        case kHomeAction: goHome(); return;
        default: return;
    }
    GameSound::playEffect(kPlaySound);
}

void PauseGameLayer::onBackPressed() {
    // The level is ending; its end panel answers the key once it shows.
    if (l_pScene && l_pScene->isLevelBeingDecided()) return;
    goHome();
}

void PauseGameLayer::goHome() {
    onDisappear();
    fadeToScene(SceneFactory::createMapScene());
    GameSound::playEffect(kPlaySound);
}
