// Records the frames the software-frame benchmark times, for the plain SDL2
// baseline: the level is played to the same point as in bench_render_frame,
// with a backend that keeps, instead of drawing, exactly the calls the SDL
// backend would make; then the frames the idle benchmark times are run and
// written out.
//
//   bench_capture_frame FILE [--level N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "levelplay/MainGameScene.h"
#include "support/FrameCapture.h"
#include "support/FrameSession.h"

namespace {
// Keeps every frame's calls as the SDL backend would make them: the same
// pixel mapping, corner order, clip and blend modes.
class RecordingBackend : public RenderBackend {
public:
    const FrameCapture& getCapture() const { return capture_; }

    // Keeps a full copy of the pixels, since a texture may first be drawn long after it was made.
    // An empty image gets 0, which no real texture has because handles count from 1.
    TextureHandle createTexture(const Image& image) override {
        if (image.width <= 0 || image.height <= 0) return 0;
        TextureHandle handle = nextHandle_++;
        images_[handle] = image;
        return handle;
    }
    // Only the source image goes. A picture already drawn has its own copy in the capture, and its
    // index stays valid.
    void destroyTexture(TextureHandle handle) override { images_.erase(handle); }

    // Frames drawn from now on are kept.
    void startRecording() { recording_ = true; }

    // Runs for frames that are not kept as well, because the drawing calls need the frame's
    // mapping. The capture has one size for all its frames: the latest one seen.
    void beginFrame(const FrameInfo& frame, const Color4B& clearColor) override {
        frame_ = frame;
        capture_.width = frame.outputWidth;
        capture_.height = frame.outputHeight;
        current_ = CapturedFrame();
        const std::uint8_t clear[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
        std::memcpy(current_.clear, clear, sizeof clear);
        // The margins are taken as equal on both sides. With an output 400 wide and a viewport
        // starting at 20, the clip starts at 20 and is 360 wide; a negative start is raised to 0,
        // which gives the full width.
        int clipX = std::max(0, static_cast<int>(std::lround(frame.viewportX)));
        int clipY = std::max(0, static_cast<int>(std::lround(frame.viewportY)));
        const std::int32_t clip[4] = {clipX, clipY, frame.outputWidth - 2 * clipX, frame.outputHeight - 2 * clipY};
        std::memcpy(current_.clip, clip, sizeof clip);
    }

    void drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count) override {
        if (!quads || count == 0) return;
        CapturedBatch batch;
        batch.kind = CapturedBatch::Quads;
        batch.additive = blend == BlendMode::Additive;
        if (texture) {
            // A handle means something only to the backend that made it; under this one the same
            // number could name another picture.
            if (texture->getOwner() != this) return;
            batch.texture = textureIndex(texture->getHandle());
            // Negative when the picture was destroyed before it was ever drawn; the whole batch is
            // then left out.
            if (batch.texture < 0) return;
        }
        batch.vertices.resize(count * 4);
        for (std::size_t q = 0; q < count; ++q)
            for (int k = 0; k < 4; ++k) {
                // Corners are stored in reverse, 3, 2, 1, 0, so vertex 4, the first of the second
                // quad, comes from that quad's corner 3.
                const TexturedVertex& in = quads[q].corners[3 - k];
                batch.vertices[q * 4 + k] = vertex(in.position, in.color, in.u, in.v);
            }
        current_.batches.push_back(std::move(batch));
    }

    // Reduces the six modes to three kinds of batch: separate lines, a line strip and separate
    // triangles. The colour goes into the batch and into each vertex, and the texture coordinates
    // stay 0.
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) override {
        if (!points || count == 0) return;
        Color4B c = color.toColor4B();
        CapturedBatch batch;
        const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(batch.color, rgba, sizeof rgba);
        auto add = [&](std::size_t i) { batch.vertices.push_back(vertex(points[i], c, 0, 0)); };
        switch (mode) {
            case PrimitiveMode::Lines:
                batch.kind = CapturedBatch::Lines;
                for (std::size_t i = 0; i < count; ++i) add(i);
                break;
            case PrimitiveMode::LineStrip:
            case PrimitiveMode::LineLoop:
                batch.kind = CapturedBatch::LineStrip;
                for (std::size_t i = 0; i < count; ++i) add(i);
                // A loop is a strip that returns to its first point: points 0, 1, 2 become 0, 1,
                // 2, 0. Two points are already joined by their one line.
                if (mode == PrimitiveMode::LineLoop && count > 2) add(0);
                break;
            case PrimitiveMode::Triangles:
                batch.kind = CapturedBatch::Triangles;
                // Points left over are dropped, so 7 points give 2 triangles. Adding to i, instead
                // of subtracting from the unsigned count, keeps a count below 2 from wrapping
                // round.
                for (std::size_t i = 0; i + 2 < count; i += 3) add(i), add(i + 1), add(i + 2);
                break;
            case PrimitiveMode::TriangleStrip:
                batch.kind = CapturedBatch::Triangles;
                // Each point after the second closes a triangle with the two before it: 5 points
                // give 0-1-2, 1-2-3 and 2-3-4.
                for (std::size_t i = 0; i + 2 < count; ++i) add(i), add(i + 1), add(i + 2);
                break;
            case PrimitiveMode::TriangleFan:
                batch.kind = CapturedBatch::Triangles;
                // Every triangle shares point 0: 5 points give 0-1-2, 0-2-3 and 0-3-4.
                for (std::size_t i = 1; i + 1 < count; ++i) add(0), add(i), add(i + 1);
                break;
        }
        // Fewer than three points make no triangle, and so no batch.
        if (batch.kind == CapturedBatch::Triangles && batch.vertices.empty()) return;
        current_.batches.push_back(std::move(batch));
    }

    void endFrame() override {
        // The frame is moved out, not copied; beginFrame puts a fresh one in its place before
        // anything is drawn again.
        if (recording_) capture_.frames.push_back(std::move(current_));
    }

private:
    // Maps a point through the viewport of the current frame, so beginFrame must have run. The y
    // axis is turned over: with a height of 700, no viewport offset and a scale of 1, y 100
    // becomes 600.
    CapturedVertex vertex(const Point& p, const Color4B& c, float u, float v) const {
        CapturedVertex out;
        out.x = frame_.viewportX + p.x * frame_.scaleX;
        out.y = static_cast<float>(frame_.outputHeight) - (frame_.viewportY + p.y * frame_.scaleY);
        out.r = c.r;
        out.g = c.g;
        out.b = c.b;
        out.a = c.a;
        out.u = u;
        out.v = v;
        return out;
    }

    // Handles are never reused, so a picture is kept once for all frames.
    std::int32_t textureIndex(TextureHandle handle) {
        // Looked up before the images, so a picture destroyed since its first use is still found.
        // Frames before the recording pass through here too, and their pictures take up indices as
        // well.
        auto found = used_.find(handle);
        if (found != used_.end()) return found->second;
        auto image = images_.find(handle);
        if (image == images_.end()) return -1;
        CapturedTexture texture;
        texture.width = image->second.width;
        texture.height = image->second.height;
        texture.rgba = image->second.pixels;
        capture_.textures.push_back(std::move(texture));
        std::int32_t index = static_cast<std::int32_t>(capture_.textures.size() - 1);
        used_[handle] = index;
        return index;
    }

    FrameInfo frame_;
    bool recording_ = false;
    CapturedFrame current_;
    FrameCapture capture_;
    std::unordered_map<TextureHandle, Image> images_;
    // From a texture handle to its place in the capture's texture list. Entries are never removed,
    // as that list only grows.
    std::unordered_map<TextureHandle, std::int32_t> used_;
    TextureHandle nextHandle_ = 1;
};

// Returns the exit status: 0 when the file is written, 1 when the level cannot be opened or the
// file cannot be saved.
int capture(const std::string& file, int level) {
    RecordingBackend* recorder = nullptr;
    FrameSession::configure(
        [&recorder] {
            auto backend = std::make_unique<RecordingBackend>();
            // The backend is handed over to the caller of this function; the plain pointer is kept
            // to reach the recording later, and is set only once the function has run.
            recorder = backend.get();
            return backend;
        },
        Size(kRenderWidth, kRenderHeight));
    FrameSession* session = FrameSession::get();
    if (!session || !session->playToMidLevel(level)) {
        std::fprintf(stderr, "bench_capture_frame: level %d could not be opened\n", level);
        return 1;
    }
    // Switched on after the level has been played to its middle, so the frames leading there are
    // not kept.
    recorder->startRecording();
    for (int i = 0; i < kRenderIdleFrames; ++i) {
        keepClockRunning(l_pScene);
        stepFrame();
    }
    const FrameCapture& frames = recorder->getCapture();
    if (!frames.save(file)) {
        std::fprintf(stderr, "bench_capture_frame: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("captured level %d: %zu frames, %.1f quads in %.1f draw calls a frame, %zu pictures -> %s\n", level,
                frames.frames.size(), frames.meanQuads(), frames.meanBatches(), frames.textures.size(), file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    int level = 2;
    for (int i = 1; i < argc; ++i) {
        // The option counts only with a value after it. Any other argument is taken as the file,
        // and the last one given wins.
        if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
            level = std::atoi(argv[++i]);
        else
            file = argv[i];
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: bench_capture_frame FILE [--level N]\n");
        return 2;
    }
    return capture(file, level);
}
