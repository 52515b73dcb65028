#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a text is turned into pixels. A zero dimension follows the text; a
// non-zero width wraps the lines at that width and aligns each line in it.
struct TextStyle {
    std::string fontFile;
    float fontSize = 12;
    Color4B color{255, 255, 255, 255};
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Size dimensions;
    int outlineWidth = 0;
    Color4B outlineColor{0, 0, 0, 255};

    bool operator==(const TextStyle& o) const {
        return fontFile == o.fontFile && fontSize == o.fontSize && color == o.color && hAlign == o.hAlign &&
               vAlign == o.vAlign && dimensions == o.dimensions && outlineWidth == o.outlineWidth &&
               outlineColor == o.outlineColor;
    }
    bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

// Turns text into an image with a font file; the desktop installs one backed
// by its font library. Rasterising needs no display, so headless runs know
// the size of every text. Font names are content names.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    // The text's pixels in `out` (rows from the top), `scale` pixels to the
    // point: the layout of scale 1 (its lines and places) drawn with glyphs
    // of that size, so a text shown enlarged stays sharp. An empty text
    // without dimensions gives an empty image. False when the font cannot
    // be used.
    virtual bool rasterize(const std::string& text, const TextStyle& style, float scale, Image& out) = 0;
    // The size rasterize() would give at scale 1, without drawing.
    virtual bool measure(const std::string& text, const TextStyle& style, Size& out) = 0;

    static FontRasterizer* getInstance();
    static void setInstance(std::unique_ptr<FontRasterizer> rasterizer);
};
