/*
 * Copies each quad batch it is handed, in submission order, and draws nothing; starting a frame
 * empties the list, so a test reads the batches after one frame and before the next begins.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/RenderBackend.h"

// Keeps what the renderer submits in a frame, batch by batch.
class RecordingRenderBackend : public RenderBackend {
public:
    struct Batch {
        const Texture* texture;
        BlendMode blend;
        std::vector<TexturedQuad> quads;
    };
    std::vector<Batch> batches;

    TextureHandle createTexture(const Image&) override { return 1; }
    void destroyTexture(TextureHandle) override {}
    void beginFrame(const FrameInfo&, const Color4B&) override { batches.clear(); }
    void drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count) override {
        // The quads are copied, so the record doesn't depend on the caller's array afterwards.
        batches.push_back({texture, blend, std::vector<TexturedQuad>(quads, quads + count)});
    }
    void drawPrimitives(PrimitiveMode, const Point*, std::size_t, const Color4F&) override {}
    void endFrame() override {}
};
