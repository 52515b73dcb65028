#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

// A screen's background picture (one wider than the view, drawn upright
// from side to side) that stops short of the view's top or bottom edge goes
// on there in its own mirror image, unstretched, as if it were taller: the
// gap is drawn with it, before it, so whatever the screen draws after the
// background lies over the gap too. A background cut in two (the play
// screen's halves) goes on only beyond the outer edges of the two. A tall
// phone's design is taller than the screen pictures; this keeps it free of
// black bands.
class SdlBackgroundMirror {
public:
    // The output pixels the view covers, origin top-left; a new frame.
    void setView(const SDL_Rect& view);
    // Draws the gaps of the backgrounds among these quads (corners top-left,
    // top-right, bottom-right, bottom-left, in output pixels).
    void drawGaps(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* quads, std::size_t count);

private:
    bool isBackground(const SDL_Vertex* corners) const;
    void mirror(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* corners, bool upwards);

    SDL_Rect view_{0, 0, 0, 0};
    // The rows the frame's backgrounds reach so far (output pixels, y down).
    bool anyBackground_ = false;
    float top_ = 0;
    float bottom_ = 0;
    std::vector<SDL_Vertex> strip_;
};
