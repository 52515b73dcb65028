#pragma once

#include <SDL.h>

#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlBackgroundMirror.h"

// Fills the bars around the picture (a window or page of another shape, or
// a design shown whole) with the screen's background (the whole picture
// when it has none): enlarged to cover the whole output, softened and
// dimmed, so that the bars carry the screen's own colours instead of a flat
// black. A see-through flat colour the screen lays over the whole picture
// (a panel's dimmer) is laid over the bars too, so they dim with it.
// The backdrop is made at the end of a frame from what it drew. While the
// output keeps its shape and the frame had backgrounds, the next frame
// draws straight to the output, its bars from that backdrop (one frame
// old, which no eye sees); otherwise the frame is drawn into a texture
// first and its own backdrop put in the bars before the picture.
class SdlBarBackdrop {
public:
    explicit SdlBarBackdrop(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlBarBackdrop();
    SdlBarBackdrop(const SdlBarBackdrop&) = delete;
    SdlBarBackdrop& operator=(const SdlBarBackdrop&) = delete;

    // Readies the frame's drawing, in the picture cleared to the clear
    // colour; false (drawing goes to the output, bars plain) when the frame
    // has no bars or no texture can be made.
    bool begin(const FrameInfo& frame, const Color4B& clearColor);
    // A flat colour drawn over the whole picture, in the order drawn.
    void addVeil(const SDL_Color& color);
    // A texture about to go is no longer what the backdrop was made of.
    void forgetTexture(SDL_Texture* texture);
    // The backdrop is made of the frame's backgrounds; a frame drawn into
    // the texture then goes to the output, its bars first. The output is
    // the renderer's target again.
    void finish(const std::vector<SdlBackgroundMirror::Piece>& backgrounds);

private:
    // Whether the frame leaves bars to fill.
    static bool hasBars(const FrameInfo& frame);
    // A texture that can be drawn into, kept while its size stays.
    SDL_Texture* targetOf(SDL_Texture*& texture, int width, int height);
    void release();
    // Into the smallest texture but one: the backgrounds, or the picture.
    void shrinkPicture(const std::vector<SdlBackgroundMirror::Piece>& backgrounds);
    // The backdrop and the veils, into the bars of the output.
    void drawBars(const std::vector<SDL_Color>& veils);

    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* small_ = nullptr;
    SDL_Texture* smaller_ = nullptr;
    SDL_Rect picture_{0, 0, 0, 0};
    SDL_Rect output_{0, 0, 0, 0};
    std::vector<SDL_Vertex> corners_;
    std::vector<SDL_Color> veils_;
    // The last frame's veils, for a frame drawn straight to the output.
    std::vector<SDL_Color> lastVeils_;
    bool drawing_ = false;
    // Straight to the output, bars from the backdrop the last frame made.
    bool direct_ = false;
    // `smaller_` holds a backdrop made for this output and picture, of
    // these backgrounds (none: of the picture).
    bool backdropReady_ = false;
    std::vector<SdlBackgroundMirror::Piece> madeFrom_;
};
