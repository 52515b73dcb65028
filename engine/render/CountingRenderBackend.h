#pragma once

#include "engine/render/RenderBackend.h"

// Draws nothing; counts what it was asked to draw (headless runs, tests).
class CountingRenderBackend : public RenderBackend {
public:
    struct Counts {
        std::size_t quadBatches = 0;
        std::size_t quads = 0;
        std::size_t primitiveBatches = 0;
        std::size_t primitiveVertices = 0;
        std::size_t frames = 0;
    };

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle handle) override;
    void beginFrame(const FrameInfo& frame, const Color4B& clearColor) override;
    void drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count) override;
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) override;
    void endFrame() override;

    // Counts of the last finished frame, and of the frame being drawn.
    const Counts& getLastFrame() const { return lastFrame_; }
    std::size_t getLiveTextureCount() const { return liveTextures_; }

private:
    Counts current_;
    Counts lastFrame_;
    TextureHandle nextHandle_ = 1;
    std::size_t liveTextures_ = 0;
};
