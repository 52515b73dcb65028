/*
 * Holds a sprite's picture, as a texture plus a rectangle in it, together with the quad derived
 * from them. The setters for texture, rectangle, frame and flips rebuild quad_ at once, so
 * getQuad() is current without a draw. The blend mode is not part of the quad and is simply read
 * when drawing.
 */
#pragma once

#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Vertex.h"
#include "engine/scene/SceneNode.h"

// A textured rectangle. A sprite whose picture is missing is still a valid
// node: it has no size and draws nothing.
class Sprite : public SceneNode {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Rectangle of the texture shown, in pixels.
    void setTextureRect(const Rect& rect);
    // The rectangle's size is that of the upright picture, even when rotated is true and the
    // texture stores it with width and height exchanged.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    // Replaces texture, rectangle, rotation, sizes and offset together; null changes nothing.
    void setSpriteFrame(SpriteFrame* frame);

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The quad in node space (before the transform), as drawn.
    const TexturedQuad& getQuad() const { return quad_; }

protected:
    // Must run after any change to the texture, rectangle, offset, untrimmed size or flips; it
    // refreshes the colours too.
    void updateQuad();
    void onDisplayedColorChanged() override;
    void updateQuadColor();

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool rectRotated_ = false;
    // From the centre of the untrimmed box to the centre of the trimmed rectangle; zero means
    // centred.
    Point frameOffset_;
    Size untrimmedSize_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    TexturedQuad quad_;
    // Refilled from quad_ by each draw() that has something to show.
    TexturedQuad worldQuad_;
};
