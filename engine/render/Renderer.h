#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/RenderBackend.h"

// The frame's list of draw commands. Nodes queue commands while the scene
// is visited; render() orders them by global z-order (stable, so equal
// z-orders keep the visit order), merges neighbouring quads of one texture
// and blend mode into one submission, and hands them to the backend.
class Renderer {
public:
    struct Stats {
        std::size_t batches = 0;
        std::size_t vertices = 0;
    };

    void addQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count,
                  float globalZOrder);
    // The callback runs while the frame is drawn, in global z-order; it may
    // call drawPrimitives().
    void addCustomCommand(float globalZOrder, std::function<void()> callback);

    // Immediate geometry for custom drawing; points are in the space of
    // `transform`, which maps them to world space.
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color,
                        const AffineTransform& transform);

    void render(RenderBackend& backend, const FrameInfo& frame, const Color4B& clearColor);
    // Drops the queued commands without drawing (headless frames with no
    // backend still need an empty list for the next frame).
    void discard();

    // Figures of the last rendered frame.
    const Stats& getLastFrameStats() const { return lastFrame_; }

private:
    enum class Kind : std::uint8_t { Quads, Custom };
    struct Command {
        Kind kind;
        BlendMode blend;
        float globalZOrder;
        std::uint32_t order;
        const Texture* texture;
        std::size_t first;
        std::size_t count;
    };

    std::vector<Command> commands_;
    std::vector<TexturedQuad> quads_;
    std::vector<TexturedQuad> gathered_;
    std::vector<std::function<void()>> customCallbacks_;
    std::vector<Point> scratchPoints_;
    RenderBackend* activeBackend_ = nullptr;
    Stats current_;
    Stats lastFrame_;
};
