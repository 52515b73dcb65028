/*
 * Tallies draw calls in current_ from beginFrame() on; endFrame() copies them to lastFrame_, where
 * they stay readable during the next frame.
 */
#include "engine/render/CountingRenderBackend.h"

TextureHandle CountingRenderBackend::createTexture(const Image&) {
    ++liveTextures_;
    return nextHandle_++;
}

void CountingRenderBackend::destroyTexture(TextureHandle handle) {
    // Handles start at 1, so 0 stands for no texture and is not counted.
    if (handle != 0 && liveTextures_ > 0) --liveTextures_;
}

void CountingRenderBackend::beginFrame(const FrameInfo&, const Color4B&) { current_ = Counts{}; }

void CountingRenderBackend::drawQuads(const Texture*, BlendMode, const TexturedQuad*, std::size_t count) {
    ++current_.quadBatches;
    current_.quads += count;
}

void CountingRenderBackend::drawPrimitives(PrimitiveMode, const Point*, std::size_t count, const Color4F&) {
    ++current_.primitiveBatches;
    current_.primitiveVertices += count;
}

void CountingRenderBackend::endFrame() {
    // beginFrame() cleared current_, so the running total is carried over from lastFrame_.
    current_.frames = lastFrame_.frames + 1;
    lastFrame_ = current_;
}
