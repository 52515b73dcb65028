/*
 * Brings the game up in a fixed order and stops the frame loop while the app is in the background.
 * Scene builders are registered first, then the view and design resolution are set, then sprite
 * sheets, skeletons and saved data are loaded, and only then does the splash scene run. Later
 * screens rely on that order, because they look up frames by name and read the shared skeleton
 * pointers and theUserData without loading them.
 */
#include "shell/AppDelegate.h"

#include "common/SceneFactory.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "resources/DesignResolution.h"
#include "resources/ResourceManager.h"
#include "services/MyShareManager.h"
#include "shell/MapScene.h"
#include "shell/MapScene2.h"
#include "shell/SplashScene.h"
#include "tutorials/TutorialChooser.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60;
}

bool AppDelegate::applicationDidFinishLaunching() {
    connectScenes();
    Director& director = Director::getInstance();
    // An existing view keeps its own size; the 393 by 700 frame is used only when there is none.
    if (!director.hasView()) {
        director.setFrameSize(Size(kDesktopViewWidth, kDesktopViewHeight));
        director.setHasView(true);
    }
    DesignResolution::apply();
    director.setAnimationInterval(kFrameInterval);
    setAnimationInterval(kFrameInterval);

    loadSpriteSheets();
    ResourceManager::LoadResources();
    theUserData.loadData();
    theUserData.CheckVersion();
    MyShareManager::getInstance()->loadSharePlugin();

    if (Scene* splash = SplashScene::createScene()) director.runWithScene(splash);
    return true;
}

void AppDelegate::connectScenes() {
    // Only function addresses are stored, so no scene is built until a screen asks for one.
    SceneFactory::setLevelScene(&MainGameScene::createScene);
    SceneFactory::setMapScene(&MapScene::createScene);
    SceneFactory::setMapScene2(&MapScene2::createScene);
    MainGameScene::setLayerChooser(&TutorialChooser::chooseLayer);
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance().startAnimation(); }

void AppDelegate::loadSpriteSheets() {
    SpriteFrameCache::getInstance().addSpriteFramesWithFiles({"background.plist", "maingameitem.plist", "mapitem.plist",
                                                             "popup.plist", "snow.plist", "snowBG.plist",
                                                             "Thanh1.plist", "Thanh2.plist"});
}
