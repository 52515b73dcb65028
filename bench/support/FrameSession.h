#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "support/PlayScreenDriver.h"

class MainGameScene;
class RenderBackend;

// The software-drawn frames: their size, and how many idle ones are timed
// (and captured for the plain SDL2 baseline).
constexpr int kRenderWidth = 540;
constexpr int kRenderHeight = 960;
constexpr int kRenderIdleFrames = 600;

// One started program per benchmark process, shared by its frame
// benchmarks. The benchmark file picks the backend (the counting one unless
// it says otherwise); the program starts on first use.
class FrameSession {
public:
    using BackendFactory = std::function<std::unique_ptr<RenderBackend>()>;

    static void configure(BackendFactory factory, const Size& framePixels);
    // Null when the backend could not be made.
    static FrameSession* get();

    // The level opened fresh, started, and played for a few moves until
    // its board has settled again: a level in full swing.
    MainGameScene* playToMidLevel(int level);
    MainGameScene* restart(int level);
    BoardPlayer& getPlayer() { return player_; }

private:
    FrameSession() = default;

    ScratchDataDirectory data_;
    BoardPlayer player_;
    bool launched_ = false;
};

// Tops a timed level's clock up before it runs out, so that a board left
// alone stays mid-level.
void keepClockRunning(MainGameScene* screen);

// The frames of a level in full swing, timed one by one around
// Director::step: with the player making moves (`playing`) or with the board
// left alone (its clock is kept from running out). Reports the median, the
// 99th percentile and the worst frame against the 16.7 ms budget, the median
// of the thread's own CPU time, and the heap allocations of each frame.
void runPlayFrames(benchmark::State& state, bool playing);
