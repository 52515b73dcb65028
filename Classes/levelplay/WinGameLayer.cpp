#include "levelplay/WinGameLayer.h"

#include "common/GameSound.h"
#include "common/RectangleNode.h"
#include "common/SceneFactory.h"
#include "common/StringHelper.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Scene.h"
#include "levelplay/IEndGameListener.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "services/EasyTrackerHelper.h"

namespace {
// Whether the last win panel built found a level after the one won.
bool hasNextLevel = false;
}  // namespace

WinGameLayer* WinGameLayer::create() {
    return createAutoreleased<WinGameLayer>([](WinGameLayer& panel) { return panel.init(); });
}

void WinGameLayer::construct(IEndGameListener* endListener, int score, int stars) {
    Point middle = open(endListener, "Win.png");
    addPicture("CanhCay.png", container, Point(middle.x, 300));
    addMascot("Win", container, Point(middle.x - 150, 300), 10, kMascotTag);
    addStars(stars);
    addLevelTitle(40, this, Point(middle.x + 120, middle.y + 140));
    addScoreBoard(score, Color3B::kGreen, container, Point(middle.x + 120, middle.y - 50));
    // After the title, so the title names the level won and the screen view the one after it.
    hasNextLevel = theUserData.nextLevel();
    addButton("next.png", kNextAction, container, Point(middle.x - 110, 220), 20);
    addButton("home.png", kHomeAction, container, Point(middle.x + 110, 220), 20);
    EasyTrackerHelper::trackView(getString("WinGame-Level-%d", theUserData.getCurrentLevel() + 1));
    GameSound::playMusic("sounds/winning.mp3", false);
}

void WinGameLayer::addStars(int stars) {
    Size window = getWindowSize();
    Point middle(window.width / 2 + 120, window.height / 2 + 65);
    if (stars == 1) {
        addPicture("ngoisao.png", container, middle);
    } else if (stars == 2) {
        for (float dx : {-40.0f, 40.0f}) addPicture("ngoisao.png", container, middle + Point(dx, 0));
    } else {
        for (float dx : {-80.0f, 0.0f, 80.0f}) addPicture("ngoisao.png", container, middle + Point(dx, 0));
    }
}

void WinGameLayer::onActionPerformed(EngineObject*, int actionId) {
    if (actionId == kNextAction)
        goNext();
    else if (actionId == kHomeAction)
        goHome();
}

void WinGameLayer::goNext() {
    // A next level whose stage cannot be played leads to the map as well.
    if (!hasNextLevel || !fadeToScene(MainGameScene::createScene(theUserData.getCurrentLevel() + 1)))
        fadeToScene(SceneFactory::createMapScene2());
    GameSound::playEffect(kClickSound);
}
