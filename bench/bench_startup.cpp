// Start-up, in-process once per process (the caches it fills cannot be
// emptied in between; scripts/bench.sh runs it repeatedly and takes the
// medians), or as whole processes beside the plain decode.
//
//   bench_startup [--level N] [--steps]
//   bench_startup --pairs N [--title-frames F]
//
// Without --steps: the desktop program's own path with --headless: desktop
// services, the 393 x 700 offscreen output, the launch hook (at level N's
// play screen when N > 0, else at the logo) and the first frame; at the
// logo, then the frames up to the title taking touches (the logo's 2 s and
// the fade's 1.5 s of game time stepped at once, undrawn) and the title drawn.
// With --steps: the same work step by step, as the launch hook and the
// application's start-up do it, each step timed on its own.
// With --pairs: N pairs of whole processes, `pellory --headless --frames 1
// --fixed-dt` and bench_plain_decode (which goes first alternates), and the
// median of their ratios; F (212, what the logo mode prints) is the frame
// in which the title takes taps. See ProcessPairs.h.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/LargeBlocks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "platform/DesktopHost.h"
#include "platform/LaunchHook.h"
#include "resources/DesignResolution.h"
#include "resources/ResourceManager.h"
#include "services/MyShareManager.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuScene.h"
#include "shell/SplashScene.h"
#include "support/AllocationCounter.h"
#include "support/PlayScreenDriver.h"
#include "support/ProcessPairs.h"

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

// The title is up and no fade runs any more: a tap reaches its button.
bool isTitleReady(const Director& director) {
    Scene* scene = director.getRunningScene();
    if (!scene || dynamic_cast<TransitionScene*>(scene)) return false;
    for (SceneNode* child : scene->getChildren())
        if (dynamic_cast<MainMenuScene*>(child)) return true;
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    giveLargeBlocksBackWhenFreed();
    int level = 0;
    bool steps = false;
    int pairs = 0;
    int titleFrames = 212;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0) steps = true;
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) level = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc) pairs = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--title-frames") == 0 && i + 1 < argc) titleFrames = std::atoi(argv[++i]);
    }
    if (pairs > 0) return runProcessPairs(argv[0], pairs, titleFrames);
    ScratchDataDirectory data;
    StepTimer timer;
    prepareProgram(SdlRenderBackend::createOffscreen(393, 700), Size(393, 700), data.path());
    timer.lap("services and output");

    Director& director = Director::getInstance();
    if (!steps) {
        bool launched = level > 0 ? launchGameAtLevel(level) : launchGame();
        if (!launched) return 1;
        timer.lap("launch hook");
        director.step(kFrameDt);
        timer.lap("first frame");
        timer.total("to the first frame");
        if (level == 0) {
            // As `pellory --headless --frames N` does, only the last frame is drawn.
            director.setDrawingEnabled(false);
            int frames = 1;
            while (!isTitleReady(director) && frames < 600) {
                director.step(kFrameDt);
                ++frames;
            }
            director.setDrawingEnabled(true);
            director.step(kFrameDt);
            timer.total("to the title taking taps");
            std::printf("title ready to tap after %d frames\n", frames);
        }
    } else {
        DesktopHost::registerMethods();
        timer.lap("host methods");
        DesignResolution::apply();
        director.setAnimationInterval(kFrameDt);
        timer.lap("design resolution");
        AppDelegate::loadSpriteSheets();
        timer.lap("sprite sheets, all eight");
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
        director.step(kFrameDt);
        timer.lap("first frame");
        timer.total("to the first frame");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident %.1f MiB, %llu heap allocations\n", static_cast<double>(usage.ru_maxrss) / 1024.0,
                static_cast<unsigned long long>(allocations::count()));
    return 0;
}
