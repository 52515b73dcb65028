#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

enum class BlendMode { Normal, Additive };
enum class PrimitiveMode { Lines, LineStrip, LineLoop, Triangles, TriangleStrip, TriangleFan };

// Where the design space lands in the output: a design point p is drawn at
// pixel (viewportX + p.x · scaleX, outputHeight − (viewportY + p.y · scaleY)).
struct FrameInfo {
    int outputWidth = 0;
    int outputHeight = 0;
    float scaleX = 1;
    float scaleY = 1;
    float viewportX = 0;
    float viewportY = 0;
    // The output pixels drawn into, origin top-left; the bars outside stay
    // clear. A zero width or height: the whole output.
    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
};

// Turns the frame's draw commands into pixels (or only counts them). All
// positions arrive in design points, already transformed to world space.
class RenderBackend {
public:
    RenderBackend() = default;
    virtual ~RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Expires when the backend goes: what it made has gone with it.
    std::weak_ptr<const void> getAliveToken() const { return alive_; }

    virtual TextureHandle createTexture(const Image& image) = 0;
    virtual void destroyTexture(TextureHandle handle) = 0;

    virtual void beginFrame(const FrameInfo& frame, const Color4B& clearColor) = 0;
    virtual void drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count) = 0;
    // Position-only geometry in one flat colour (the "u_color" uniform).
    virtual void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) = 0;
    virtual void endFrame() = 0;

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};
