/*
 * Draws the engine's quads, lines and triangles through one SDL_Renderer, turning points with y
 * upwards into output pixels with y downwards. A frame runs from beginFrame, which stores the
 * transform and the view, through the draw calls to endFrame, which finishes the backdrop and
 * presents or flushes. Quads also pass through the background mirror, and the backgrounds it
 * reports go to the backdrop at the end. Vertex, index and line buffers are members so that their
 * memory is reused from call to call.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sdl/SdlSurfacePixels.h"

namespace {
SDL_BlendMode toSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        logDebug("No accelerated renderer (%s); drawing in software", SDL_GetError());
        // The fallback leaves out the vsync flag, so presenting need not wait for the display.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logError("No renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

// Takes ownership of both pointers. A null surface means a window, and endFrame and readLastFrame
// choose their path by it.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), backdrop_(std::make_unique<SdlBarBackdrop>(renderer)) {}

SdlRenderBackend::~SdlRenderBackend() {
    backdrop_.reset();
    // The renderer takes its textures with it.
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size SdlRenderBackend::getOutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

TextureHandle SdlRenderBackend::createTexture(const Image& image) {
    // 0 stands for no texture, as handles count up from 1.
    if (image.width <= 0 || image.height <= 0) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        logError("No texture of %dx%d: %s", image.width, image.height, SDL_GetError());
        return 0;
    }
    // Rows are tightly packed, four bytes a pixel, so the image must hold width * height * 4
    // bytes.
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureHandle handle = nextHandle_++;
    textures_[handle] = texture;
    return handle;
}

void SdlRenderBackend::destroyTexture(TextureHandle handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    // The mirror and the backdrop are told while the pointer is still valid, before SDL frees the
    // texture.
    backgroundMirror_.forgetTexture(it->second);
    backdrop_->forgetTexture(it->second);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderBackend::beginFrame(const FrameInfo& frame, const Color4B& clearColor) {
    frame_ = frame;
    // Until endFrame, readLastFrame refuses, so a half-drawn surface is not taken for a frame.
    frameFinished_ = false;
    // Into the backdrop's texture when there are bars; else straight to the output.
    if (!backdrop_->begin(frame, clearColor)) {
        // The last frame's clip would otherwise go on cutting the drawing of a frame that has none
        // of its own.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer_);
    }

    // The picture's drawing stays inside it; its backdrop fills the bars.
    bool clipped = frame.clipWidth > 0 && frame.clipHeight > 0;
    SDL_Rect view = clipped ? SDL_Rect{frame.clipX, frame.clipY, frame.clipWidth, frame.clipHeight}
                            : SDL_Rect{0, 0, frame.outputWidth, frame.outputHeight};
    backgroundMirror_.setView(view);
    view_ = view;
    if (clipped) SDL_RenderSetClipRect(renderer_, &view);
}

// Scales and shifts a point, then flips y. With an output 600 high, viewportY 50 and scaleY 2, y =
// 100 lands at 600 - (50 + 200) = 350.
SDL_FPoint SdlRenderBackend::toPixels(const Point& p) const {
    return SDL_FPoint{frame_.viewportX + p.x * frame_.scaleX,
                      static_cast<float>(frame_.outputHeight) - (frame_.viewportY + p.y * frame_.scaleY)};
}

// Extends the shared index list and never shrinks it; a quad's indices depend only on its
// position, so earlier ones stay valid. Each quad is two triangles over four vertices: quad 1 has
// base 4 and gets 4, 5, 6 and 4, 6, 7.
void SdlRenderBackend::growQuadIndices(std::size_t quadCount) {
    std::size_t have = quadIndices_.size() / 6;
    if (have >= quadCount) return;
    quadIndices_.reserve(quadCount * 6);
    for (std::size_t q = have; q < quadCount; ++q) {
        int base = static_cast<int>(q * 4);
        for (int offset : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(base + offset);
    }
}

void SdlRenderBackend::drawQuads(const Texture* texture, BlendMode blend, const TexturedQuad* quads,
                                 std::size_t count) {
    if (!quads || count == 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        // Uploaded to another backend, or never: nothing to draw with.
        if (texture->getOwner() != this) return;
        auto it = textures_.find(texture->getHandle());
        if (it == textures_.end()) return;
        sdlTexture = it->second;
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state otherwise, so it is set again for each batch.
        SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }

    vertices_.resize(count * 4);
    for (std::size_t q = 0; q < count; ++q) {
        for (int k = 0; k < 4; ++k) {
            // Top-left first, clockwise on screen: the software renderer then
            // draws an upright quad texel for texel instead of as triangles,
            // which lose the last row and column of the picture.
            const TexturedVertex& in = quads[q].corners[3 - k];
            SDL_Vertex& out = vertices_[q * 4 + k];
            out.position = toPixels(in.position);
            out.color = toSdl(in.color);
            out.tex_coord = SDL_FPoint{in.u, in.v};
        }
    }
    // Drawn before the batch itself, so the quads lie on top of the mirrored parts.
    backgroundMirror_.drawGaps(renderer_, sdlTexture, vertices_.data(), count);
    growQuadIndices(count);
    // The index count comes from this batch, as quadIndices_ may be longer from a larger one.
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertices_.size()),
                       quadIndices_.data(), static_cast<int>(count * 6));
}

void SdlRenderBackend::setDrawColor(const Color4F& color) {
    Color4B c = color.toColor4B();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlRenderBackend::drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count,
                                      const Color4F& color) {
    if (!points || count == 0) return;
    switch (mode) {
        case PrimitiveMode::Lines:
        case PrimitiveMode::LineStrip:
        case PrimitiveMode::LineLoop:
            setDrawColor(color);
            drawLines(mode, points, count);
            break;
        case PrimitiveMode::Triangles:
        case PrimitiveMode::TriangleStrip:
        case PrimitiveMode::TriangleFan:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            drawTriangles(mode, points, count, color);
            break;
    }
}

void SdlRenderBackend::drawLines(PrimitiveMode mode, const Point* points, std::size_t count) {
    linePoints_.clear();
    for (std::size_t i = 0; i < count; ++i) linePoints_.push_back(toPixels(points[i]));
    if (mode == PrimitiveMode::Lines) {
        // Each pair is a line of its own; an odd last point is left out, so 5 points give 2 lines.
        for (std::size_t i = 0; i + 1 < count; i += 2)
            SDL_RenderDrawLineF(renderer_, linePoints_[i].x, linePoints_[i].y, linePoints_[i + 1].x,
                                linePoints_[i + 1].y);
        return;
    }
    // Repeating the first point closes the loop. With two points that would draw the same line
    // twice, and a translucent one would come out stronger.
    if (mode == PrimitiveMode::LineLoop && count > 2) linePoints_.push_back(linePoints_.front());
    SDL_RenderDrawLinesF(renderer_, linePoints_.data(), static_cast<int>(linePoints_.size()));
}

// Writes strips and fans out as separate triangles, since SDL_RenderGeometry without indices takes
// vertices three at a time. Fewer than three points draw nothing.
void SdlRenderBackend::drawTriangles(PrimitiveMode mode, const Point* points, std::size_t count,
                                     const Color4F& color) {
    if (count < 3) return;
    SDL_Color flat = toSdl(color.toColor4B());
    vertices_.clear();
    auto add = [&](std::size_t i) { vertices_.push_back(SDL_Vertex{toPixels(points[i]), flat, SDL_FPoint{0, 0}}); };
    switch (mode) {
        case PrimitiveMode::Triangles:
            for (std::size_t i = 0; i + 2 < count; i += 3) {
                add(i);
                add(i + 1);
                add(i + 2);
            }
            break;
        case PrimitiveMode::TriangleStrip:
            // Each point after the second adds a triangle: 4 points give 0, 1, 2 and 1, 2, 3. The
            // alternating winding does no harm, as SDL culls no faces.
            for (std::size_t i = 0; i + 2 < count; ++i) {
                add(i);
                add(i + 1);
                add(i + 2);
            }
            break;
        default:  // TriangleFan
            // All triangles share point 0: 5 points give 0, 1, 2, then 0, 2, 3, then 0, 3, 4.
            for (std::size_t i = 1; i + 1 < count; ++i) {
                add(0);
                add(i);
                add(i + 1);
            }
            break;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    // A flat colour over the whole view is reported to the backdrop as well, with its alpha.
    if (coversTheView(vertices_)) backdrop_->addVeil(flat);
}

// Whether the triangles make one upright rectangle over the whole view.
bool SdlRenderBackend::coversTheView(const std::vector<SDL_Vertex>& vertices) const {
    if (vertices.empty()) return false;
    // First finds the bounds of all vertices, then checks each against them.
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Every vertex must sit on a corner of the bounds: in bounds of 800 by 600 from 0, one at
    // (400, 600) fails. Exact comparison works because equal input coordinates go through the same
    // arithmetic in toPixels.
    for (const SDL_Vertex& v : vertices)
        if ((v.position.x != left && v.position.x != right) || (v.position.y != top && v.position.y != bottom))
            return false;
    // Reaching past the view counts as covering it.
    return left <= static_cast<float>(view_.x) && top <= static_cast<float>(view_.y) &&
           right >= static_cast<float>(view_.x + view_.w) && bottom >= static_cast<float>(view_.y + view_.h);
}

void SdlRenderBackend::endFrame() {
    // Comes before the flush, the copy and the present, so the finished backdrop is part of each.
    backdrop_->finish(backgroundMirror_.getBackgrounds());
    if (surface_) {
        // SDL queues its drawing; flushing puts it into the surface, which readLastFrame reads
        // directly.
        SDL_RenderFlush(renderer_);
    } else {
        if (keepLastFrame_) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            keptFrame_.width = w;
            keptFrame_.height = h;
            keptFrame_.pixels.resize(static_cast<std::size_t>(w) * h * 4);
            SDL_RenderSetClipRect(renderer_, nullptr);
            // Must come before presenting, after which the back buffer's content is undefined. A
            // failed read zeroes the size, which readLastFrame takes as no frame.
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, keptFrame_.pixels.data(), w * 4) != 0)
                keptFrame_.width = keptFrame_.height = 0;
        }
        SDL_RenderPresent(renderer_);
    }
    frameFinished_ = true;
}

bool SdlRenderBackend::readLastFrame(Image& out) const {
    if (!frameFinished_) return false;
    if (surface_) return copySurfaceToImage(surface_, out);
    // Also the case when frames were not being kept, as keptFrame_ is filled only in endFrame with
    // keepLastFrame_ on.
    if (keptFrame_.width <= 0) return false;
    out = keptFrame_;
    return true;
}
