#include "platform/LaunchHook.h"

#include <cstdio>
#include <memory>

#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlaySession.h"
#include "board/Stage.h"
#include "common/StringHelper.h"
#include "engine/base/EngineObject.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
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
    // Through the map's own fade, so the board has landed before the start
    // panel pauses it.
    Director::getInstance().replaceScene(TransitionFade::create(1.5f, scene));
    return true;
}

namespace {
// The bot looks at nothing: frames are counted, not drawn.
bool launchGameForTheBot() {
    Director& director = Director::getInstance();
    if (!director.getRenderBackend()) director.setRenderBackend(std::make_unique<CountingRenderBackend>());
    return launchGame();
}

// Plays the level `runs` times into its report; the director is left clean.
bool playLevelWithTheBot(int level, int runs, PlayerStyle player, std::unique_ptr<AutoPlayReport>& report) {
    Stage stage;
    Stage::loadStage(stage, getString("stages/stage%d.plist", level));
    report = std::make_unique<AutoPlayReport>(level, stage, player);
    bool played = AutoPlaySession(level, player).play(runs, *report);
    Director::getInstance().reset();
    return played;
}
}  // namespace

int runAutoplay(int level, int runs, PlayerStyle player, const std::string& reportFile) {
    if (!launchGameForTheBot()) return 1;
    std::unique_ptr<AutoPlayReport> report;
    if (!playLevelWithTheBot(level, runs, player, report)) return 1;
    if (reportFile.empty()) {
        std::fputs(report->toJson().c_str(), stdout);
    } else if (std::string error; !report->write(reportFile, error)) {
        logError("autoplay: the report cannot be written to %s: %s", reportFile.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int runSoak(int runs) {
    if (!launchGameForTheBot()) return 1;
    // The first pass warms the content caches; what is alive at its end is
    // the most any level of the second pass may leave behind.
    std::size_t warm = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int level = 1; level <= UserData::kLevelCount; ++level) {
            std::unique_ptr<AutoPlayReport> report;
            if (!playLevelWithTheBot(level, runs, PlayerStyle::Expert, report)) {
                if (!StopRequest::isRequested()) logError("soak: level %d cannot be played", level);
                return 1;
            }
            std::size_t live = EngineObject::getLiveObjectCount();
            logDebug("soak: pass %d level %d: %zu live engine objects", pass, level, live);
            if (pass == 2 && live > warm) {
                logError("soak: level %d leaves %zu live engine objects, more than the %zu after the first pass",
                         level, live, warm);
                return 1;
            }
        }
        if (pass == 1) warm = EngineObject::getLiveObjectCount();
    }
    logDebug("soak: every level played twice; no engine objects piled up");
    return 0;
}
