#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Texture.h"

// One font file opened by a backend at one pixel size, plain or outlined.
// A line is drawn in its box: as wide as textWidth(), height() tall, the
// glyphs' baseline at the font's ascent; an outlined face's box is larger by
// its outline on every side.
class FontFace {
public:
    virtual ~FontFace() = default;

    // The width of the line's box; 0 for an empty text.
    virtual int textWidth(const std::string& text) = 0;
    virtual int height() const = 0;
    // From the top of one line to the top of the next.
    virtual int lineSkip() const = 0;
    // Draws the line's box with its top left at (x, y) in the image the
    // rasteriser is making, straight alpha, `color`'s alpha over the glyphs.
    virtual void drawLine(const std::string& line, const Color4B& color, int x, int y, Image& out) = 0;
};
