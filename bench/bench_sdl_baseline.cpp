// The drawing alone: a plain SDL2 program, nothing of the engine, that draws
// captured play-screen frames (bench_render_frame --capture) in turn with the
// same software renderer at the same size: the same quads, pictures, blend
// modes and clip, one SDL_RenderGeometry per batch. The engine's software
// frame divided by this one is what the engine adds to the drawing.
//
//   FRAME_CAPTURES=a.capture:b.capture [FRAME_PICTURES=DIR] bench_sdl_baseline [benchmark flags]
//
// Each capture (from bench_capture_frame) is one benchmark. With
// FRAME_PICTURES the first frame drawn of each is saved as DIR/<capture>.png,
// to see that the capture holds the play screen.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/FrameCapture.h"

namespace {
// One benchmark iteration per captured frame of the idle benchmark.
constexpr int kFrames = 600;

// The SDL side of one capture: prepare once, then draw as often as needed. prepare does all
// conversion, so that a timed draw holds little but SDL calls. The frames here run parallel to
// those of the capture, and draw must be given the two with the same index.
struct Drawing {
    struct Frame {
        // Both lists get one entry per batch whatever its kind, so the batch index fits either.
        std::vector<std::vector<SDL_Vertex>> vertices;
        std::vector<std::vector<SDL_FPoint>> linePoints;
    };

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<Frame> frames;
    // Shared by all quad batches, and long enough for the largest one in the capture.
    std::vector<int> quadIndices;

    // The renderer draws into the surface, so it goes first. Destroying it also destroys its
    // textures, which is why they are not freed one by one.
    ~Drawing() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Call it once on a new object. It fails when SDL cannot make something and also when the
    // capture has no frames, so after success frame 0 exists. Whatever was made before a failure
    // is left to the destructor.
    bool prepare(const FrameCapture& capture) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, capture.width, capture.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return false;
        for (const CapturedTexture& t : capture.textures) {
            // RGBA32 means the bytes r, g, b, a in memory order on any machine, which is how the
            // capture holds its pixels.
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
            if (!texture) return false;
            // The rows have no padding, so the pitch is four bytes a pixel: 400 for a picture 100
            // wide.
            SDL_UpdateTexture(texture, nullptr, t.rgba.data(), t.width * 4);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            textures.push_back(texture);
        }
        std::size_t mostQuads = 0;
        for (const CapturedFrame& captured : capture.frames) {
            Frame frame;
            for (const CapturedBatch& b : captured.batches) {
                std::vector<SDL_Vertex> converted;
                std::vector<SDL_FPoint> points;
                for (const CapturedVertex& v : b.vertices) {
                    converted.push_back(
                        SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{v.r, v.g, v.b, v.a}, SDL_FPoint{v.u, v.v}});
                    points.push_back(SDL_FPoint{v.x, v.y});
                }
                if (b.kind == CapturedBatch::Quads) mostQuads = std::max(mostQuads, b.vertices.size() / 4);
                frame.vertices.push_back(std::move(converted));
                frame.linePoints.push_back(std::move(points));
            }
            frames.push_back(std::move(frame));
        }
        // Each quad becomes the triangles 0-1-2 and 0-2-3, moved on by four vertices per quad: the
        // second quad gives 4, 5, 6, 4, 6, 7. A smaller batch uses just the start of the list.
        for (std::size_t q = 0; q < mostQuads; ++q)
            for (int offset : {0, 1, 2, 0, 2, 3}) quadIndices.push_back(static_cast<int>(q * 4) + offset);
        return !frames.empty();
    }

    // Takes the state (clear colour, clip, blend, texture) from the captured frame and the
    // vertices from the converted one. Batches are drawn in captured order, since later ones blend
    // over earlier ones.
    void draw(const CapturedFrame& captured, const Frame& frame) {
        // Renderer state outlives a frame, so the clip and blend mode left by the last one are
        // reset before clearing.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, captured.clear[0], captured.clear[1], captured.clear[2], captured.clear[3]);
        SDL_RenderClear(renderer);
        SDL_Rect clip{captured.clip[0], captured.clip[1], captured.clip[2], captured.clip[3]};
        SDL_RenderSetClipRect(renderer, &clip);
        for (std::size_t i = 0; i < captured.batches.size(); ++i) {
            const CapturedBatch& b = captured.batches[i];
            // Applied to quads alone; lines and triangles are drawn with ordinary blending
            // whatever the flag says.
            const SDL_BlendMode blend = b.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            const std::vector<SDL_Vertex>& v = frame.vertices[i];
            const int count = static_cast<int>(v.size());
            switch (b.kind) {
                case CapturedBatch::Quads: {
                    // SDL_RenderGeometry takes the blend mode from the texture if there is one,
                    // otherwise from the renderer, so the mode has to be set on whichever applies.
                    SDL_Texture* texture = b.texture >= 0 ? textures[static_cast<std::size_t>(b.texture)] : nullptr;
                    if (texture)
                        SDL_SetTextureBlendMode(texture, blend);
                    else
                        SDL_SetRenderDrawBlendMode(renderer, blend);
                    // Six indices for every four vertices: 8 vertices use 12 indices.
                    SDL_RenderGeometry(renderer, texture, v.data(), count, quadIndices.data(), count / 4 * 6);
                    break;
                }
                case CapturedBatch::Lines:
                case CapturedBatch::LineStrip: {
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(renderer, b.color[0], b.color[1], b.color[2], b.color[3]);
                    const std::vector<SDL_FPoint>& p = frame.linePoints[i];
                    if (b.kind == CapturedBatch::LineStrip) {
                        // Joins each point to the next, so count points make count - 1 segments,
                        // and the strip closes only if its last point repeats the first.
                        SDL_RenderDrawLinesF(renderer, p.data(), count);
                    } else {
                        // Points are taken in separate pairs, 0-1, 2-3 and so on; an unpaired last
                        // point is left out.
                        for (int k = 0; k + 1 < count; k += 2)
                            SDL_RenderDrawLineF(renderer, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y);
                    }
                    break;
                }
                case CapturedBatch::Triangles:
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    // Without indices, every three vertices in turn form a triangle.
                    SDL_RenderGeometry(renderer, nullptr, v.data(), count, nullptr, 0);
                    break;
            }
        }
        // SDL may queue draw commands. Flushing runs them here, so their cost falls within the
        // caller's timing and the surface holds the finished picture.
        SDL_RenderFlush(renderer);
    }
};

// Time this thread ran, which other work on a busy machine does not add to.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Nearest rank, on a copy so the caller's order stays. For 600 values, 0.5 gives rank 300 (index
// 299) and 0.99 gives rank 594 (index 593). The values must not be empty, as size() - 1 would wrap
// round.
double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

const char* const pictureDir = std::getenv("FRAME_PICTURES");

void BM_PlainSdlFrame(benchmark::State& state, const std::string& file) {
    FrameCapture capture;
    if (!capture.load(file)) {
        state.SkipWithError(("cannot read " + file).c_str());
        return;
    }
    Drawing drawing;
    if (!drawing.prepare(capture)) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // One draw outside the timing, so first-use costs stay out of the samples; it also makes the
    // picture saved below.
    drawing.draw(capture.frames[0], drawing.frames[0]);
    // The renderer's target is the surface itself, so it can be saved without reading pixels back.
    // For a name without a slash, npos + 1 wraps to 0 and the whole name is kept.
    if (pictureDir && *pictureDir)
        IMG_SavePNG(drawing.surface,
                    (std::string(pictureDir) + "/" + file.substr(file.find_last_of('/') + 1) + ".png").c_str());
    std::vector<double> micros, cpuMicros;
    std::size_t next = 0;
    for (auto _ : state) {
        // The CPU clock is read outside the wall-clock interval, at both ends, so reading it adds
        // nothing to the reported time.
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        drawing.draw(capture.frames[next], drawing.frames[next]);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuMicros.push_back((threadSeconds() - cpuStart) * 1e6);
        // The benchmark runs on manual time, in seconds; storing the samples is therefore not
        // counted.
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        // Starts again after the last frame, so the iteration count need not match the capture:
        // 600 iterations over 300 frames draw each twice.
        next = (next + 1) % capture.frames.size();
    }
    // percentile needs at least one value.
    if (micros.empty()) return;
    state.counters["p50_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["cpu_p50_us"] = percentile(cpuMicros, 0.5);
    state.counters["quads"] = capture.meanQuads();
    state.counters["draw_calls"] = capture.meanBatches();
    state.counters["frames"] = static_cast<double>(capture.frames.size());
}

// The captures named in FRAME_CAPTURES, one benchmark each.
const bool registered = [] {
    // Runs during static initialisation, so the benchmarks are registered before main looks for
    // them. An unset variable registers none.
    const char* list = std::getenv("FRAME_CAPTURES");
    std::string files = list ? list : "";
    for (std::size_t start = 0; start < files.size();) {
        std::size_t end = files.find(':', start);
        // The last name has no colon after it. For "a:b" the second pass ends at 3 and sets start
        // to 4, which ends the loop.
        if (end == std::string::npos) end = files.size();
        std::string file = files.substr(start, end - start);
        start = end + 1;
        // Skips the empty names that a doubled or leading colon leaves.
        if (file.empty()) continue;
        std::string name = file.substr(file.find_last_of('/') + 1);
        benchmark::RegisterBenchmark(("BM_PlainSdlFrame/" + name).c_str(), BM_PlainSdlFrame, file)
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
}  // namespace

BENCHMARK_MAIN();
