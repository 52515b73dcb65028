// Game seconds per wall second: levels played to their end headlessly at a
// fixed 1/60 s step, by a player that links what it finds and uses the
// knives and bombs, or left to run out their clock untouched. Peak memory
// of the whole run at the end.
//
//   bench_simulation [--backend counting|sdl] [--levels 2,25,30] [--untouched]
//                    [--record FILE] [--screenshot FILE] [--data-dir DIR]
//   bench_simulation --prepare-data DIR
//
// sdl draws every frame with the software renderer into a 393 x 700
// surface, as `pellory --headless` does; counting draws nothing.
// --untouched then lets each timed level run out its clock untouched.
// --record writes the input of the played levels as a script for
// `pellory --script`, and --screenshot their last frame (sdl only), so the
// replay can be checked against it. --prepare-data only writes the starting
// progress record into DIR.
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/base/LargeBlocks.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/InputRecorder.h"
#include "engine/sdl/SdlPngWriter.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "levelplay/MainGameScene.h"
#include "support/AllocationCounter.h"
#include "support/PlayScreenDriver.h"

namespace {
constexpr int kProgramWidth = 393;
constexpr int kProgramHeight = 700;
// Beyond its limit a level is stopped: the clock (or ten minutes for a
// level of moves) and the end delay.
constexpr int kSpareSeconds = 10;
constexpr int kMovesLevelSeconds = 600;

struct Options {
    std::string backend = "counting";
    std::vector<int> levels = {2, 25, 30};
    std::string recordFile;
    std::string dataDir;
    std::string prepareData;
    std::string screenshot;
    bool untouched = false;
};

bool parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--untouched") {
            out.untouched = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        if (arg == "--backend") {
            out.backend = value;
        } else if (arg == "--levels") {
            out.levels.clear();
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');) out.levels.push_back(std::atoi(item.c_str()));
        } else if (arg == "--record") {
            out.recordFile = value;
        } else if (arg == "--data-dir") {
            out.dataDir = value;
        } else if (arg == "--prepare-data") {
            out.prepareData = value;
        } else if (arg == "--screenshot") {
            out.screenshot = value;
        } else {
            return false;
        }
        ++i;
    }
    return out.backend == "counting" || out.backend == "sdl";
}

// Time this thread ran, which other work on a busy machine does not add to.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct LevelRun {
    int level = 0;
    std::uint64_t frames = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int moves = 0;
    int score = 0;
    const char* outcome = "stopped";
};

// Plays (or leaves alone) the level on screen until it is decided.
LevelRun play(MainGameScene* screen, int level, bool touch) {
    LevelRun run;
    run.level = level;
    BoardPlayer player;
    const Stage& stage = screen->getStage();
    const int limitSeconds = (stage.getTime() > 0 ? stage.getTime() : kMovesLevelSeconds) + kSpareSeconds;
    const std::uint64_t limit = static_cast<std::uint64_t>(limitSeconds) * 60;
    const double cpuStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    while (run.frames < limit && !isLevelDecided(screen)) {
        if (touch) player.beforeStep();
        stepFrame();
        ++run.frames;
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = threadSeconds() - cpuStart;
    player.release();
    run.moves = player.getMovesPlayed();
    run.score = screen->getScore();
    if (screen->getChildByName("WinGameLayer")) run.outcome = "won";
    if (screen->getChildByName("LoseGameLayer")) run.outcome = "lost";
    return run;
}

void report(const char* mode, const LevelRun& run) {
    const double gameSeconds = static_cast<double>(run.frames) / 60.0;
    std::printf(
        "%-9s level %-3d %-7s score %-5d moves %-3d game %7.1f s  wall %7.3f s  speed %6.0f x real time "
        "(%6.0f x in CPU time)\n",
        mode, run.level, run.outcome, run.score, run.moves, gameSeconds, run.wallSeconds,
        run.wallSeconds > 0 ? gameSeconds / run.wallSeconds : 0.0,
        run.cpuSeconds > 0 ? gameSeconds / run.cpuSeconds : 0.0);
}
}  // namespace

int main(int argc, char** argv) {
    giveLargeBlocksBackWhenFreed();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_simulation [--backend counting|sdl] [--levels 2,25,30] [--untouched]\n"
                     "                        [--record FILE] [--screenshot FILE] [--data-dir DIR]\n"
                     "       bench_simulation --prepare-data DIR\n");
        return 2;
    }
    if (!options.prepareData.empty()) {
        prepareProgram(std::make_unique<CountingRenderBackend>(), Size(kProgramWidth, kProgramHeight),
                       options.prepareData);
        return 0;
    }
    ScratchDataDirectory scratch;
    const std::string dataDir = options.dataDir.empty() ? scratch.path() : options.dataDir;
    std::unique_ptr<RenderBackend> backend;
    if (options.backend == "sdl")
        backend = SdlRenderBackend::createOffscreen(kProgramWidth, kProgramHeight);
    else
        backend = std::make_unique<CountingRenderBackend>();
    if (!backend) return 1;
    prepareProgram(std::move(backend), Size(kProgramWidth, kProgramHeight), dataDir);

    InputRecorder recorder;
    if (!options.recordFile.empty()) {
        if (!recorder.open(options.recordFile)) return 1;
        programInput().setObserver([&recorder](const InputScriptEvent& event) { recorder.record(event); });
    }

    double gameTotal = 0, wallTotal = 0, cpuTotal = 0;
    bool first = true;
    for (int level : options.levels) {
        MainGameScene* screen = first ? launchAtLevel(level) : openLevel(level);
        first = false;
        if (!screen) {
            std::fprintf(stderr, "bench_simulation: level %d cannot be opened\n", level);
            return 1;
        }
        startLevel(screen);
        LevelRun run = play(screen, level, true);
        report("played", run);
        gameTotal += static_cast<double>(run.frames) / 60.0;
        wallTotal += run.wallSeconds;
        cpuTotal += run.cpuSeconds;
    }
    std::printf("played    all levels: game %.1f s in %.3f s wall: %.0f x real time (%.0f x in CPU time)\n", gameTotal,
                wallTotal, wallTotal > 0 ? gameTotal / wallTotal : 0.0, cpuTotal > 0 ? gameTotal / cpuTotal : 0.0);
    std::printf("program frames %llu\n", static_cast<unsigned long long>(getFrameCount()));
    if (!options.screenshot.empty()) {
        auto* sdl = dynamic_cast<SdlRenderBackend*>(Director::getInstance().getRenderBackend());
        if (!sdl || !saveLastFrameAsPng(*sdl, options.screenshot)) {
            std::fprintf(stderr, "bench_simulation: no screenshot (it needs --backend sdl)\n");
            return 1;
        }
    }

    // Untouched, a timed level runs its clock out and ends.
    programInput().setObserver(nullptr);
    for (int level : options.untouched ? options.levels : std::vector<int>()) {
        MainGameScene* screen = openLevel(level);
        if (!screen || screen->getStage().getTime() <= 0) continue;
        startLevel(screen);
        report("untouched", play(screen, level, false));
    }
    std::printf("peak resident %.1f MiB, %llu heap allocations in all\n", peakResidentMiB(),
                static_cast<unsigned long long>(allocations::count()));
    return 0;
}
