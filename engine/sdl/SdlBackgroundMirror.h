#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// A screen's background picture (one wider than the view, drawn upright;
// two side by side while a page slides in) that stops short of the view's
// top or bottom edge goes on there in its own mirror image, unstretched, as
// if it were taller. The gap is drawn with the picture, before it, so
// whatever the screen draws after its background lies over the gap too. An
// edge where a background drawn before goes on is no gap: a picture cut in
// two (the play screen's halves) goes on only beyond its outer edges. A tall
// phone's design is taller than the screen pictures; this keeps it free of
// black bands. The frame's backgrounds, gaps included, are kept until the
// next frame: the bars around the picture are made of them.
class SdlBackgroundMirror {
public:
    // One upright picture: corners top-left, top-right, bottom-right,
    // bottom-left, in output pixels.
    struct Piece {
        SDL_Texture* texture;
        SDL_Vertex corners[4];
    };

    // The output pixels the view covers, origin top-left; a new frame.
    void setView(const SDL_Rect& view);
    // Draws the gaps of the backgrounds among these quads (corners as a
    // piece's) and keeps them.
    void drawGaps(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* quads, std::size_t count);
    // The frame's backgrounds and their gaps, in the order drawn.
    const std::vector<Piece>& getBackgrounds() const { return backgrounds_; }
    // A texture about to go leaves the kept pieces.
    void forgetTexture(SDL_Texture* texture);

private:
    bool isBackground(const SDL_Vertex* corners) const;
    // Whether a background drawn before lies on that row across most of
    // the span: the other half of a picture cut in two.
    bool isCovered(float left, float right, float row) const;
    void mirror(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* corners, bool upwards);

    SDL_Rect view_{0, 0, 0, 0};
    // The frame's backgrounds so far, gaps left out (output pixels, y down).
    std::vector<SDL_FRect> drawn_;
    std::vector<Piece> backgrounds_;
};
