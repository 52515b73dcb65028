#pragma once

#include <string>

#include "engine/render/FontRasterizer.h"
#include "engine/scene/Sprite.h"

// A TrueType text drawn as one textured quad. Its content size is the size
// of the rasterised text (or its fixed dimensions), known as soon as the
// text or style is set; the pixels are made again only when the text or the
// style changes, the first time the label is drawn after it. A font that
// cannot be used is logged once; the label then has no size and draws
// nothing. The node colour (setColor) tints the text; setTextColor sets the
// colour the glyphs are drawn in. The pixels are made at the scale the
// output shows the design at (never below one pixel to the point), and made
// again only when that scale changes, so text stays sharp in a large window.
class Label : public Sprite {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::kZero, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    // A border of `width` pixels around every glyph.
    void enableOutline(const Color4B& color, int width);

    // A non-zero width wraps the lines at it; a non-zero height fixes the
    // label's height, the text placed by the vertical alignment.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return style_.dimensions; }
    void setWidth(float width) { setDimensions(width, style_.dimensions.height); }

    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, style_.vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(style_.hAlign, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void setStyle(const TextStyle& style);
    // Takes the new text size at once; the pixels follow at the next draw.
    void layoutChanged();
    void rasterizeIfStale();

    std::string text_;
    TextStyle style_;
    bool pixelsStale_ = false;
    // Pixels to the point of the texture, and what maps its pixels onto the
    // content size.
    float rasterScale_ = 1;
    float quadScaleX_ = 1;
    float quadScaleY_ = 1;
};
