#include "platform/LaunchHook.h"

#include <cstdio>
#include <memory>

#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlaySession.h"
#include "board/Stage.h"
#include "common/StringHelper.h"
#include "engine/base/Log.h"
#include "engine/render/CountingRenderBackend.h"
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

int runAutoplay(int level, int runs, const std::string& reportFile) {
    Director& director = Director::getInstance();
    // Nothing is looked at: frames are counted, not drawn.
    if (!director.getRenderBackend()) director.setRenderBackend(std::make_unique<CountingRenderBackend>());
    if (!launchGame()) return 1;
    Stage stage;
    Stage::loadStage(stage, getString("stages/stage%d.plist", level));
    AutoPlayReport report(level, stage);
    bool played = AutoPlaySession(level).play(runs, report);
    director.reset();
    if (!played) return 1;
    if (reportFile.empty()) {
        std::fputs(report.toJson().c_str(), stdout);
    } else if (!report.write(reportFile)) {
        logError("autoplay: the report cannot be written to %s", reportFile.c_str());
        return 2;
    }
    return 0;
}
