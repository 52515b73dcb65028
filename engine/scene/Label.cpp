/*
 * Draws text as a sprite whose texture is made from the string and its style. Changes are handled
 * in two stages: layoutChanged measures the text at once, so the content size is right straight
 * away, and rasterizeIfStale makes the pixels at the next draw. Several changes between two draws
 * therefore cost one rasterising. The pixels follow the output scale, while the content size stays
 * in design points.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
FontRasterizer* rasterizerOrReport() {
    FontRasterizer* rasterizer = FontRasterizer::getInstance();
    // Limits only the message; the rasteriser is looked up on each call, so one installed later is
    // used from then on.
    static bool reported = false;
    if (!rasterizer && !reported) {
        reported = true;
        logError("No font rasteriser is installed; text labels are drawn as nothing");
    }
    return rasterizer;
}

// Pixels to the point the output shows the design at, in quarter steps up,
// so that resizing a window remakes the texts now and then, not every frame.
// Smaller outputs keep the pixels of scale 1.
float outputScale() {
    const FrameInfo& frame = Director::getInstance().getFrameInfo();
    // The larger axis decides, so neither is short of pixels. A scale of 1.3 becomes 5.2 quarters,
    // rounded up to 6, which is 1.5; 0.8 becomes 1.
    float scale = std::max(frame.scaleX, frame.scaleY);
    return scale > 1 ? std::ceil(scale * 4) / 4 : 1;
}

// One buffer for every label: text is rasterised one label at a time.
Image& scratchImage() {
    static Image image;
    return image;
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createAutoreleased<Label>(
        [&](Label& label) { return label.initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign); });
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Sprite::init()) return false;
    text_ = text;
    style_.fontFile = fontFile;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    // The fields are set directly above, so the text is measured once for all of them.
    layoutChanged();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layoutChanged();
}

void Label::setStyle(const TextStyle& style) {
    // The setters below change a copy and pass it here, so an unchanged style costs nothing and
    // several changed fields are measured once.
    if (style == style_) return;
    style_ = style;
    layoutChanged();
}

void Label::setTextColor(const Color4B& color) {
    TextStyle style = style_;
    style.color = color;
    setStyle(style);
}

void Label::enableOutline(const Color4B& color, int width) {
    TextStyle style = style_;
    style.outlineColor = color;
    style.outlineWidth = width;
    setStyle(style);
}

void Label::setDimensions(float width, float height) {
    TextStyle style = style_;
    style.dimensions = Size(width, height);
    setStyle(style);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    TextStyle style = style_;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    setStyle(style);
}

void Label::layoutChanged() {
    Size size;
    FontRasterizer* rasterizer = rasterizerOrReport();
    if (!rasterizer || !rasterizer->measure(text_, style_, size)) size = Size::kZero;
    setContentSize(size);
    // Set even when measuring fails, so that the next draw replaces the old texture.
    pixelsStale_ = true;
}

void Label::rasterizeIfStale() {
    float scale = outputScale();
    // Comparing floats exactly works because outputScale gives only 1 or whole quarters.
    if (!pixelsStale_ && scale == rasterScale_) return;
    // Cleared before the attempt, so a text that cannot be rasterised is not tried again every
    // frame, only after a change of text, style or scale.
    pixelsStale_ = false;
    rasterScale_ = scale;
    Image& image = scratchImage();
    FontRasterizer* rasterizer = FontRasterizer::getInstance();
    Texture* texture = nullptr;
    if (rasterizer && rasterizer->rasterize(text_, style_, scale, image) && image.width > 0 && image.height > 0)
        texture = Texture::createWithImage(image, "text: " + text_, Director::getInstance().getRenderBackend());
    // An empty text with fixed dimensions keeps its size without pixels.
    Size size = getContentSize();
    setTexture(texture);
    setTextureRect(texture ? Rect(Point::kZero, texture->getContentSize()) : Rect::kZero);
    // Puts back the measured size, whatever the texture calls above did to it, so layout does not
    // depend on the output scale.
    setContentSize(size);
    // Maps texture pixels back to points: a text 100 wide with a 150 pixel texture gets 2/3. At
    // scale 1 it stays exactly 1, which draw tests for.
    quadScaleX_ = texture && scale != 1 ? size.width / texture->getContentSize().width : 1;
    quadScaleY_ = texture && scale != 1 ? size.height / texture->getContentSize().height : 1;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // Must come first, since it sets the texture, its rectangle and the quad scales used below.
    rasterizeIfStale();
    if (quadScaleX_ == 1 && quadScaleY_ == 1)
        Sprite::draw(renderer, transform);
    else
        Sprite::draw(renderer, transform * AffineTransform::scaling(quadScaleX_, quadScaleY_));
}
