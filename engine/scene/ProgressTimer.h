#pragma once

#include "engine/render/Vertex.h"
#include "engine/scene/Sprite.h"

// Shows part of a sprite as a bar that grows with the percentage. The bar
// grows out of the mid-point (0..1 in each direction: (0, 0) fills from the
// left or the bottom, (1, 1) from the right or the top, (0.5, 0.5) from the
// middle) along the axes whose change rate is 1; an axis with rate 0 is
// always shown whole. The sprite is not a child: the timer draws it in its
// own place, with its own size, anchor and colour.
class ProgressTimer : public SceneNode {
public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part of the sprite's quad in node space; false when nothing shows.
    bool visibleQuad(TexturedQuad& out) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    // The shown fraction of the content, each corner in 0..1.
    Rect visibleFraction() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    float percentage_ = 0;
    TexturedQuad worldQuad_;
};
