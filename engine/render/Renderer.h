#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/RenderBackend.h"

// The frame's list of draw commands. Nodes queue commands while the scene
// is visited; prepare() orders them by global z-order (stable, so equal
// z-orders keep the visit order) and runs the custom commands into
// geometry; submit() merges neighbouring quads of one texture and blend mode
// into one submission and hands everything to the backend. The last
// submitted list is kept, so that a frame showing nothing new can be told
// apart and left undrawn.
class Renderer {
public:
    struct Stats {
        std::size_t batches = 0;
        std::size_t vertices = 0;
        // Submissions of pictures whose file has not come: drawn as nothing.
        std::size_t waitingPictures = 0;
    };

    void addQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count,
                  float globalZOrder);
    // The callback runs when the frame is prepared, in global z-order; it
    // may call drawPrimitives().
    void addCustomCommand(float globalZOrder, std::function<void()> callback);

    // Geometry for custom drawing; points are in the space of `transform`,
    // which maps them to world space.
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color,
                        const AffineTransform& transform);

    // prepare() then submit().
    void render(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor);
    void prepare();
    // After prepare(): true when the frame would draw exactly what the last
    // submitted one drew, in the same place.
    bool isSameAsLastFrame(const FrameInfo& frame, const Color4B& clearColor) const;
    void submit(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor);
    // Drops the queued commands without drawing (headless frames with no
    // backend still need an empty list for the next frame).
    void discard();
    // The next frame compares with nothing (its textures may be gone).
    void forgetLastFrame();

    // Figures of the last rendered frame.
    const Stats& getLastFrameStats() const { return lastFrameStats_; }

private:
    enum class Kind : std::uint8_t { Quads, Custom };
    struct Command {
        Kind kind;
        BlendMode blend;
        float globalZOrder;
        std::uint32_t order;
        const Texture* texture;
        // Compared with the pointer: a texture made where a freed one was
        // has another handle.
        TextureHandle handle;
        // Quads: the range in `quads`. Custom: the callback's index, then
        // after prepare() the range in `primitives`.
        std::size_t first;
        std::size_t count;
    };
    struct Primitive {
        PrimitiveMode mode;
        Color4F color;
        std::size_t first;
        std::size_t count;
    };
    struct CommandList {
        std::vector<Command> commands;
        std::vector<TexturedQuad> quads;
        std::vector<Primitive> primitives;
        std::vector<Point> points;
        FrameInfo frame;
        Color4B clearColor;
        bool valid = false;

        void clear();
        bool sameDrawingAs(const CommandList& other) const;
    };

    CommandList current_;
    CommandList last_;
    std::vector<TexturedQuad> gathered_;
    std::vector<std::function<void()>> customCallbacks_;
    bool recording_ = false;
    Stats lastFrameStats_;
};
