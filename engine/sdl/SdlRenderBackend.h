#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlBackgroundMirror.h"
#include "engine/sdl/SdlBarBackdrop.h"

// Draws frames with an SDL_Renderer: into a window (accelerated when the
// machine has it, in step with the display), or offscreen with the software
// renderer into a surface, which needs no display and is what picture tests
// and headless runs use (SdlOffscreenRenderBackend.cpp, the desktop's only). A background that stops short of the view goes on
// in its mirror image; the bars around the picture show its backdrop.
class SdlRenderBackend : public RenderBackend {
public:
    // Null (with SDL's reason logged) when no renderer can be made.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderBackend> createOffscreen(int width, int height);
    ~SdlRenderBackend() override;

    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    TextureHandle createTexture(const Image& image) override;
    void destroyTexture(TextureHandle handle) override;
    void beginFrame(const FrameInfo& frame, const Color4B& clearColor) override;
    void drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads, std::size_t count) override;
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) override;
    void endFrame() override;

    // In pixels: the window's drawable size, or the offscreen surface's.
    Size getOutputSize() const;

    // A window frame is gone once presented; with this on, each one is
    // copied first so it can still be read or saved. Offscreen frames stay
    // in their surface anyway.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    // The last finished frame as RGBA rows from the top; false before one.
    bool readLastFrame(Image& out) const;

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_FPoint toPixels(const Point& p) const;
    void setDrawColor(const Color4F& color);
    void drawLines(PrimitiveMode mode, const Point* points, std::size_t count);
    void drawTriangles(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color);
    bool coversTheView(const std::vector<SDL_Vertex>& vertices) const;
    void growQuadIndices(std::size_t quadCount);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    // Goes before the renderer, which takes its textures with it.
    std::unique_ptr<SdlBarBackdrop> backdrop_;
    std::unordered_map<TextureHandle, SDL_Texture*> textures_;
    // Handles are never reused, so a stale one finds nothing.
    TextureHandle nextHandle_ = 1;
    FrameInfo frame_;
    SdlBackgroundMirror backgroundMirror_;
    bool frameFinished_ = false;
    bool keepLastFrame_ = false;
    Image keptFrame_;

    std::vector<SDL_Vertex> vertices_;
    // The output pixels the picture covers this frame.
    SDL_Rect view_{0, 0, 0, 0};
    std::vector<int> quadIndices_;
    std::vector<SDL_FPoint> linePoints_;
};
