/*
 * Builds and draws one textured quad. The ways to create a sprite lead to initWithTexture() or
 * initWithSpriteFrame(), which store the picture's rectangle and call updateQuad(). That works out
 * corner positions in node space and texture coordinates, then has updateQuadColor() fill in the
 * colour. draw() only transforms a copy of the finished quad, so moving the node needs no rebuild,
 * while a change of rectangle, texture or flip does.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createAutoreleased<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createAutoreleased<Sprite>(
        [&](Sprite& s) { return s.initWithTexture(TextureCache::getInstance().addImage(file), rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // A null texture gets an empty rectangle, so the sprite has no size and is skipped by draw().
    Rect rect = texture ? Rect(Point::kZero, texture->getContentSize()) : Rect::kZero;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // A null result of the lookup is fine here: initWithSpriteFrame() leaves the sprite empty.
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::kZero); }

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    return initWithTexture(texture, texture ? Rect(Point::kZero, texture->getContentSize()) : Rect::kZero);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    setAnchorPoint(Point(0.5f, 0.5f));
    texture_ = texture;
    // A plain rectangle is untrimmed: its own size serves as the full size.
    setTextureRect(rect, false, rect.size);
    return true;
}

// A missing frame still gives a sprite, which draws nothing.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Sets the anchor and an empty state first, since setSpriteFrame() does not touch the anchor
    // and ignores null.
    if (!initWithTexture(nullptr, Rect::kZero)) return false;
    if (frame) setSpriteFrame(frame);
    return true;
}

// Keeps the rectangle and content size. The quad still has to be rebuilt, because texture
// coordinates are fractions of the texture's pixel size.
void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    // An offset left from an earlier sprite frame would shift the new rectangle.
    frameOffset_ = Point::kZero;
    setContentSize(untrimmedSize);
    updateQuad();
}

// Null keeps the current picture. The node takes the untrimmed size, so frames with different
// trimming keep the same anchor and layout.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    textureRect_ = frame->getRect();
    rectRotated_ = frame->isRotated();
    untrimmedSize_ = frame->getOriginalSize();
    frameOffset_ = frame->getOffset();
    setContentSize(untrimmedSize_);
    updateQuad();
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateQuad();
}

// Corners run bottom left, bottom right, top right, top left. With a 40 × 30 rectangle, an
// untrimmed size of 60 × 50 and offset (5, -2), left is 5 + 10 = 15 and bottom is -2 + 10 = 8.
void Sprite::updateQuad() {
    float w = textureRect_.size.width;
    float h = textureRect_.size.height;
    // The trimmed rectangle sits inside the untrimmed one at its offset.
    float left = frameOffset_.x + (untrimmedSize_.width - w) / 2;
    float bottom = frameOffset_.y + (untrimmedSize_.height - h) / 2;
    // Mirrors the place within the untrimmed box, so uneven margins change sides: a left of 15
    // becomes 60 - 15 - 40 = 5.
    if (flippedX_) left = untrimmedSize_.width - left - w;
    if (flippedY_) bottom = untrimmedSize_.height - bottom - h;
    quad_.corners[0].position = {left, bottom};
    quad_.corners[1].position = {left + w, bottom};
    quad_.corners[2].position = {left + w, bottom + h};
    quad_.corners[3].position = {left, bottom + h};

    // Without a texture, 1 avoids a division by zero; draw() skips such a sprite anyway.
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1;
    float x0 = textureRect_.origin.x, y0 = textureRect_.origin.y;
    // Texture coordinates of the corners with v growing downwards.
    float u[4], v[4];
    if (!rectRotated_) {
        // For a rectangle at (10, 20) of 40 × 30 in a 100 × 100 texture, l = 0.1, r = 0.5, t = 0.2
        // and b = 0.5. The bottom corners take b, the larger v.
        float l = x0 / tw, r = (x0 + w) / tw, t = y0 / th, b = (y0 + h) / th;
        u[0] = l; v[0] = b;
        u[1] = r; v[1] = b;
        u[2] = r; v[2] = t;
        u[3] = l; v[3] = t;
    } else {
        // Stored turned a quarter clockwise: w × h appears as h × w.
        float l = x0 / tw, r = (x0 + h) / tw, t = y0 / th, b = (y0 + w) / th;
        // The upright picture's bottom left corner lies at the top left of the stored area, and
        // the others follow around it. The rectangle above now spans 30 × 40, giving r = 0.4 and b
        // = 0.6.
        u[0] = l; v[0] = t;
        u[1] = l; v[1] = b;
        u[2] = r; v[2] = b;
        u[3] = r; v[3] = t;
    }
    // Flips exchange texture coordinates between corners and leave the corner positions in order.
    // Both flips together give 2, 3, 0, 1, a half turn.
    int order[4] = {0, 1, 2, 3};
    if (flippedX_) {
        std::swap(order[0], order[1]);
        std::swap(order[2], order[3]);
    }
    if (flippedY_) {
        std::swap(order[0], order[3]);
        std::swap(order[1], order[2]);
    }
    for (int i = 0; i < 4; ++i) {
        quad_.corners[i].u = u[order[i]];
        quad_.corners[i].v = v[order[i]];
    }
    updateQuadColor();
}

void Sprite::onDisplayedColorChanged() { updateQuadColor(); }

void Sprite::updateQuadColor() {
    // Uses the displayed values, not the node's own, so what is inherited from parents shows. They
    // are baked into the corners and must be copied again on each change.
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    for (auto& corner : quad_.corners) corner.color = c;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || textureRect_.size.width <= 0 || textureRect_.size.height <= 0) return;
    for (int i = 0; i < 4; ++i) {
        worldQuad_.corners[i] = quad_.corners[i];
        // Only the copy is transformed; quad_ stays in node space for the next frame and for
        // getQuad().
        worldQuad_.corners[i].position = transform.apply(quad_.corners[i].position);
    }
    renderer.addQuads(texture_.get(), blend_, &worldQuad_, 1, getGlobalZOrder());
}
