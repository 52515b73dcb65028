#include "engine/sdl/SdlBarBackdrop.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace {
// The picture is shrunk twice by this much before it is enlarged again: one
// shrink by the whole amount would skip most of its pixels and flicker.
constexpr int kShrink = 6;
// How much of the backdrop's light the bars lose, so the picture stands in
// front of them.
constexpr Uint8 kDimAlpha = 96;

constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

int shrunk(int size) { return std::max(1, size / kShrink); }

bool samePieces(const std::vector<SdlBackgroundMirror::Piece>& a, const std::vector<SdlBackgroundMirror::Piece>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.texture == y.texture && std::memcmp(x.corners, y.corners, sizeof x.corners) == 0;
           });
}
}  // namespace

SdlBarBackdrop::~SdlBarBackdrop() { release(); }

void SdlBarBackdrop::release() {
    for (SDL_Texture** texture : {&frame_, &small_, &smaller_}) {
        if (*texture) SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
}

bool SdlBarBackdrop::hasBars(const FrameInfo& frame) {
    if (frame.clipWidth <= 0 || frame.clipHeight <= 0) return false;
    return frame.clipX > 0 || frame.clipY > 0 || frame.clipWidth < frame.outputWidth ||
           frame.clipHeight < frame.outputHeight;
}

SDL_Texture* SdlBarBackdrop::targetOf(SDL_Texture*& texture, int width, int height) {
    int w = 0, h = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w == width && h == height)
        return texture;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        logError("No %dx%d texture for the bars' backdrop: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool SdlBarBackdrop::begin(const FrameInfo& frame, const Color4B& clearColor) {
    drawing_ = false;
    lastVeils_.swap(veils_);
    veils_.clear();
    if (!hasBars(frame)) {
        backdropReady_ = false;
        return false;
    }
    const SDL_Rect output{0, 0, frame.outputWidth, frame.outputHeight};
    const SDL_Rect picture{frame.clipX, frame.clipY, frame.clipWidth, frame.clipHeight};
    direct_ = backdropReady_ && SDL_RectEquals(&output, &output_) && SDL_RectEquals(&picture, &picture_);
    output_ = output;
    picture_ = picture;
    if ((!direct_ && !targetOf(frame_, output_.w, output_.h)) ||
        !targetOf(small_, shrunk(picture_.w), shrunk(picture_.h)) ||
        !targetOf(smaller_, shrunk(shrunk(picture_.w)), shrunk(shrunk(picture_.h))) ||
        SDL_SetRenderTarget(renderer_, direct_ ? nullptr : frame_) != 0) {
        release();
        backdropReady_ = false;
        return false;
    }
    if (direct_) drawBars(lastVeils_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // A clear would take the bars too.
    if (direct_)
        SDL_RenderFillRect(renderer_, &picture_);
    else
        SDL_RenderClear(renderer_);
    drawing_ = true;
    return true;
}

void SdlBarBackdrop::shrinkPicture(const std::vector<SdlBackgroundMirror::Piece>& backgrounds) {
    SDL_SetRenderTarget(renderer_, small_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (backgrounds.empty()) {
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, frame_, &picture_, nullptr);
        return;
    }
    // The backgrounds alone: what stands in front of them would only blur
    // into blots beside the picture.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    float sx = static_cast<float>(shrunk(picture_.w)) / static_cast<float>(picture_.w);
    float sy = static_cast<float>(shrunk(picture_.h)) / static_cast<float>(picture_.h);
    for (const SdlBackgroundMirror::Piece& piece : backgrounds) {
        corners_.assign(piece.corners, piece.corners + 4);
        for (SDL_Vertex& v : corners_) {
            v.position.x = (v.position.x - static_cast<float>(picture_.x)) * sx;
            v.position.y = (v.position.y - static_cast<float>(picture_.y)) * sy;
        }
        SDL_RenderGeometry(renderer_, piece.texture, corners_.data(), 4, kQuadIndices, 6);
    }
}

void SdlBarBackdrop::finish(const std::vector<SdlBackgroundMirror::Piece>& backgrounds) {
    if (!drawing_) return;
    drawing_ = false;
    // A frame drawn straight to the output has no picture to shrink: without
    // backgrounds, the next frame goes through the texture again.
    backdropReady_ = !(direct_ && backgrounds.empty());
    // Backgrounds that stand as they stood give the backdrop there is.
    if (backdropReady_ && !(direct_ && samePieces(backgrounds, madeFrom_))) {
        shrinkPicture(backgrounds);
        SDL_SetRenderTarget(renderer_, smaller_);
        SDL_SetTextureBlendMode(small_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, small_, nullptr, nullptr);
        madeFrom_ = backgrounds;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (direct_) return;
    drawBars(veils_);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, &picture_, &picture_);
}

void SdlBarBackdrop::drawBars(const std::vector<SDL_Color>& veils) {
    // The picture enlarged about its centre until it covers the output.
    float cover = std::max(static_cast<float>(output_.w) / static_cast<float>(picture_.w),
                           static_cast<float>(output_.h) / static_cast<float>(picture_.h));
    float w = static_cast<float>(picture_.w) * cover, h = static_cast<float>(picture_.h) * cover;
    float cx = static_cast<float>(picture_.x) + static_cast<float>(picture_.w) / 2;
    float cy = static_cast<float>(picture_.y) + static_cast<float>(picture_.h) / 2;
    SDL_FRect backdrop{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureBlendMode(smaller_, SDL_BLENDMODE_NONE);
    // Only the bars get it: the picture covers the rest, and on a phone's
    // screen every pixel drawn for nothing costs.
    const int right = picture_.x + picture_.w, bottom = picture_.y + picture_.h;
    const SDL_Rect bars[] = {{0, 0, output_.w, picture_.y},
                             {0, bottom, output_.w, output_.h - bottom},
                             {0, picture_.y, picture_.x, picture_.h},
                             {right, picture_.y, output_.w - right, picture_.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &bar);
        SDL_RenderCopyF(renderer_, smaller_, nullptr, &backdrop);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kDimAlpha);
        SDL_RenderFillRect(renderer_, nullptr);
        for (const SDL_Color& veil : veils) {
            SDL_SetRenderDrawColor(renderer_, veil.r, veil.g, veil.b, veil.a);
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBarBackdrop::forgetTexture(SDL_Texture* texture) {
    for (const SdlBackgroundMirror::Piece& piece : madeFrom_)
        if (piece.texture == texture) {
            madeFrom_.clear();
            return;
        }
}

// An opaque colour over the whole picture is its ground, not a veil: the
// bars keep the backdrop.
void SdlBarBackdrop::addVeil(const SDL_Color& color) {
    if (drawing_ && color.a > 0 && color.a < 255) veils_.push_back(color);
}
