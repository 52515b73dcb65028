// One frame of the real play screen, mid-level, drawn in software by the
// offscreen SDL backend at 540 x 960: the headless frame plus the pixels.
// bench_capture_frame records the idle frames for bench_sdl_baseline, which
// draws the same quads with plain SDL2 calls.
#include <benchmark/benchmark.h>

#include "engine/sdl/SdlRenderBackend.h"
#include "support/FrameSession.h"

namespace {
const bool softwareOutput = [] {
    FrameSession::configure([] { return SdlRenderBackend::createOffscreen(kRenderWidth, kRenderHeight); },
                            Size(kRenderWidth, kRenderHeight));
    return true;
}();

void BM_RenderFrameIdle(benchmark::State& state) { runPlayFrames(state, false); }
void BM_RenderFramePlaying(benchmark::State& state) { runPlayFrames(state, true); }
}  // namespace

BENCHMARK(BM_RenderFrameIdle)
    ->Arg(2)
    ->Arg(25)
    ->Iterations(kRenderIdleFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFramePlaying)->Arg(2)->Arg(25)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
