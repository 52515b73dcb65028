/*
 * Measures single frames of the running game for Google Benchmark. The first call to
 * FrameSession::get builds a render backend from the configured factory and prepares the program
 * around it; later calls hand back that same session. From there restart opens and starts a level,
 * playToMidLevel lets the session's BoardPlayer make moves on it, and runPlayFrames times each
 * Director::step and turns the samples into counters. The level's screen is replaced on every
 * restart, so callers must go on with the pointer that restart returns.
 */
#include "support/FrameSession.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "board/Board.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "levelplay/MainGameScene.h"
#include "support/AllocationCounter.h"

namespace {
// Set from benchmarks' static initialisers, hence made on first use.
struct Output {
    FrameSession::BackendFactory factory;
    Size frame{540, 960};
};
Output& output() {
    static Output chosen;
    return chosen;
}

// One frame at 60 Hz in microseconds, about 16,667, so a median of 5,000 us is reported as 30 % of
// the budget.
constexpr double kBudgetUs = 1e6 / 60;
// Moves played before the measured frames begin.
constexpr int kWarmUpMoves = 4;
// A board shut this long outside a gesture means the level is over, even
// if its end panel is not recognised.
constexpr int kStalledFrames = 600;

void stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
}

// Time this thread ran, which other work on a busy machine does not add to.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
}  // namespace

// Has to run before the first get, which reads the factory and frame size once and does not look
// at them again.
void FrameSession::configure(BackendFactory factory, const Size& framePixels) {
    output().factory = std::move(factory);
    output().frame = framePixels;
}

FrameSession* FrameSession::get() {
    static FrameSession* session = nullptr;
    static bool tried = false;
    // The flag is set before the backend is made, so a factory that returned null is not asked
    // again: later calls return the null session straight away.
    if (!tried) {
        tried = true;
        std::unique_ptr<RenderBackend> backend =
            output().factory ? output().factory() : std::make_unique<CountingRenderBackend>();
        if (!backend) return nullptr;
        session = new FrameSession();
        prepareProgram(std::move(backend), output().frame, session->data_.path());
    }
    return session;
}

MainGameScene* FrameSession::restart(int level) {
    // Drops any half-played gesture first, so that its remaining touches do not land on the new
    // level's board.
    player_.release();
    MainGameScene* screen = nullptr;
    if (!launched_) {
        // Set even if the launch then fails, so the launch hook runs at most once per session and
        // later restarts go through openLevel.
        launched_ = true;
        screen = launchAtLevel(level);
    } else {
        screen = openLevel(level);
    }
    if (!screen) return nullptr;
    if (!startLevel(screen)) std::fprintf(stderr, "bench: the play button did not start level %d\n", level);
    return screen;
}

MainGameScene* FrameSession::playToMidLevel(int level) {
    MainGameScene* screen = restart(level);
    if (!screen) return nullptr;
    // Capped at a minute of play in case the board never settles.
    for (int frame = 0; frame < 3600 && player_.getMovesPlayed() < kWarmUpMoves; ++frame) {
        player_.beforeStep();
        stepFrame();
    }
    // Let the last cut fall and the score pop-ups land.
    stepFrames(150);
    return screen;
}

void keepClockRunning(MainGameScene* screen) {
    // Refills the clock to the stage's full time once fewer than 5 remain. Levels without a clock
    // are left untouched.
    if (screen->isTimeMode() && screen->getPlayTime() < 5)
        screen->setPlayTime(static_cast<float>(screen->getStage().getTime()));
}

void runPlayFrames(benchmark::State& state, bool playing) {
    const int level = static_cast<int>(state.range(0));
    FrameSession* session = FrameSession::get();
    MainGameScene* screen = session ? session->playToMidLevel(level) : nullptr;
    if (!screen) {
        state.SkipWithError("the level could not be opened");
        return;
    }
    Director& director = Director::getInstance();
    BoardPlayer& player = session->getPlayer();
    const int movesBefore = player.getMovesPlayed();

    std::vector<double> micros, cpuMicros;
    // Reserved up front because the push into cpuMicros below falls between the two readings of
    // the allocation counters; a vector growing there would be charged to the frame.
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    cpuMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t allocationTotal = 0, allocationMax = 0, allocatingFrames = 0, bytesTotal = 0;
    double batches = 0, vertices = 0, quads = 0;
    auto* counting = dynamic_cast<const CountingRenderBackend*>(director.getRenderBackend());
    int restarts = 0;
    int stalled = 0;
    for (auto _ : state) {
        // Restarting steps many frames of its own, but they come before the counters and clocks
        // are read, so they enter neither the times nor the averages.
        if (isLevelDecided(screen) || stalled > kStalledFrames) {
            screen = session->restart(level);
            if (!screen) break;
            ++restarts;
            stalled = 0;
        }
        if (playing) {
            // Planning the move and feeding the touches happen before the clocks start, so the
            // planner's cost is not part of the frame.
            player.beforeStep();
            Board* board = screen->getBoard();
            stalled = board->getTouchEnable() || screen->isEnding() ? 0 : stalled + 1;
        } else {
            keepClockRunning(screen);
        }
        const std::uint64_t allocationsBefore = allocations::count();
        const std::uint64_t bytesBefore = allocations::bytes();
        // The CPU clock is read outside the wall clock's readings, so the wall time does not
        // include the slower thread clock calls.
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        director.step(kFrameDt);
        const auto end = std::chrono::steady_clock::now();
        cpuMicros.push_back((threadSeconds() - cpuStart) * 1e6);
        // The director was stepped directly to keep the timed part bare, so the input's frame
        // number has to be moved on by hand.
        countFrame();
        const std::uint64_t made = allocations::count() - allocationsBefore;
        bytesTotal += allocations::bytes() - bytesBefore;

        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        allocationTotal += made;
        allocationMax = std::max(allocationMax, made);
        allocatingFrames += made > 0;
        const Renderer::Stats& drawn = director.getRenderer().getLastFrameStats();
        batches += static_cast<double>(drawn.batches);
        vertices += static_cast<double>(drawn.vertices);
        if (counting) quads += static_cast<double>(counting->getLastFrame().quads);
    }
    // No frame was timed if the first restart failed, and the averages below would divide by zero.
    if (micros.empty()) return;
    const double frames = static_cast<double>(micros.size());
    const double median = percentile(micros, 0.5);
    state.counters["p50_us"] = median;
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
    state.counters["cpu_p50_us"] = percentile(cpuMicros, 0.5);
    state.counters["p50_budget_%"] = 100 * median / kBudgetUs;
    state.counters["p99_budget_%"] = 100 * percentile(micros, 0.99) / kBudgetUs;
    state.counters["allocs/frame"] = static_cast<double>(allocationTotal) / frames;
    state.counters["allocs_max"] = static_cast<double>(allocationMax);
    state.counters["alloc_bytes/frame"] = static_cast<double>(bytesTotal) / frames;
    state.counters["allocating_frames_%"] = 100 * static_cast<double>(allocatingFrames) / frames;
    state.counters["batches"] = batches / frames;
    state.counters["vertices"] = vertices / frames;
    if (counting) state.counters["quads"] = quads / frames;
    // The player's count runs on through the whole session, hence the difference from where this
    // benchmark began.
    state.counters["moves"] = player.getMovesPlayed() - movesBefore;
    state.counters["restarts"] = restarts;
}
