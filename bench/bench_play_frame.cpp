// One headless frame of the real play screen, mid-level, with the counting
// backend: everything the game and the engine do in a frame except turning
// the draw list into pixels. Levels: 2 (timed, four fruits), 25 (timed,
// winter theme, peaches and crab-apples), 30 (moves, winter theme, ten kinds
// with knives and bombs).
#include <benchmark/benchmark.h>

#include "support/FrameSession.h"

namespace {
void BM_PlayFrameIdle(benchmark::State& state) { runPlayFrames(state, false); }
void BM_PlayFramePlaying(benchmark::State& state) { runPlayFrames(state, true); }
}  // namespace

BENCHMARK(BM_PlayFrameIdle)->Arg(2)->Arg(25)->Arg(30)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFramePlaying)
    ->Arg(2)
    ->Arg(25)
    ->Arg(30)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
