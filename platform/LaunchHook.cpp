#include "platform/LaunchHook.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "levelplay/MainGameScene.h"
#include "platform/DesktopHost.h"
#include "shell/AppDelegate.h"

bool launchGame() {
    static std::unique_ptr<AppDelegate> application;
    logDebug("main: launchGame");
    if (application) {
        logDebug("main: the game is already launched");
        return true;
    }
    application = std::make_unique<AppDelegate>();
    // The desktop's stand-in for the phone's host application, which is
    // what the share plug-ins and the host bridge call into.
    DesktopHost::registerMethods();
    return application->applicationDidFinishLaunching();
}

bool launchGameAtLevel(int level) {
    if (!launchGame()) return false;
    auto* scene = dynamic_cast<Scene*>(MainGameScene::createScene(level));
    if (!scene) {
        logError("main: level %d cannot be started", level);
        return false;
    }
    Director::getInstance().replaceScene(scene);
    return true;
}
