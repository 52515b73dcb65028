// Start-up to the first rendered frame, in-process, once per process (the
// caches it fills cannot be emptied in between; scripts/bench.sh runs it
// repeatedly and takes the medians).
//
//   bench_startup [--level N] [--steps]
//
// Without --steps: the desktop program's own path with --headless: desktop
// services, the 393 x 700 offscreen output, the launch hook (at level N's
// play screen when N > 0, else at the logo) and the first frame.
// With --steps: the same work step by step, as the launch hook and the
// application's start-up do it, each step timed on its own.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/LaunchHook.h"
#include "services/MyShareManager.h"
#include "shell/DesignResolution.h"
#include "shell/ResourceManager.h"
#include "shell/SplashScene.h"
#include "support/AllocationCounter.h"
#include "support/PlayScreenDriver.h"

namespace {
using Clock = std::chrono::steady_clock;

class StepTimer {
public:
    StepTimer() : start_(Clock::now()), last_(start_) {}
    void lap(const char* step) {
        const Clock::time_point now = Clock::now();
        std::printf("step %-24s %8.3f ms\n", step, ms(now - last_));
        last_ = now;
    }
    void total(const char* what) const { std::printf("total %-23s %8.3f ms\n", what, ms(Clock::now() - start_)); }

private:
    static double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
    Clock::time_point start_;
    Clock::time_point last_;
};

// The sheets the application loads at start-up.
const char* const SHEETS[] = {"background.plist", "maingameitem.plist", "mapitem.plist", "popup.plist",
                              "snow.plist",       "snowBG.plist",       "Thanh1.plist",  "Thanh2.plist"};
}  // namespace

int main(int argc, char** argv) {
    int level = 0;
    bool steps = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0) steps = true;
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) level = std::atoi(argv[++i]);
    }
    ScratchDataDirectory data;
    StepTimer timer;
    prepareProgram(SdlRenderBackend::createOffscreen(393, 700), Size(393, 700), data.path());
    timer.lap("services and output");

    Director& director = Director::getInstance();
    if (!steps) {
        bool launched = level > 0 ? launchGameAtLevel(level) : launchGame();
        if (!launched) return 1;
        timer.lap("launch hook");
        director.step(FRAME_DT);
        timer.lap("first frame");
    } else {
        DesktopHost::registerMethods();
        timer.lap("host methods");
        DesignResolution::apply();
        director.setAnimationInterval(FRAME_DT);
        timer.lap("design resolution");
        for (const char* sheet : SHEETS) {
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
            timer.lap(sheet);
        }
        ResourceManager::LoadResources();
        timer.lap("skeletons and sounds");
        theUserData.loadData();
        theUserData.CheckVersion();
        timer.lap("progress record");
        MyShareManager::getInstance()->loadSharePlugin();
        timer.lap("share plug-in");
        if (Scene* splash = SplashScene::createScene()) director.runWithScene(splash);
        timer.lap("logo scene");
        if (level > 0) {
            auto* scene = dynamic_cast<Scene*>(MainGameScene::createScene(level));
            if (!scene) return 1;
            director.replaceScene(scene);
            timer.lap("play screen");
        }
        director.step(FRAME_DT);
        timer.lap("first frame");
    }
    timer.total("to the first frame");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident %.1f MiB, %llu heap allocations\n", static_cast<double>(usage.ru_maxrss) / 1024.0,
                static_cast<unsigned long long>(allocations::count()));
    return 0;
}
