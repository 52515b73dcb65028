/*
 * Draws the part of a sprite that a percentage uncovers. Percentage, mid-point and change rate
 * give a fraction of the content, which is scaled to the content size, cut against the sprite's
 * quad and given matching texture coordinates and the timer's own tint. The setters only store
 * clamped values and the geometry is worked out again in each draw(), so they can be called in any
 * order.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/CreateAutoreleased.h"
#include "engine/render/Renderer.h"

namespace {
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

Point lerp(const Point& a, const Point& b, float t) { return a + (b - a) * t; }

// The span of one axis: `extent` long around `mid`, pushed back inside 0..1.
void axisSpan(float mid, float extent, float& low, float& high) {
    // With mid 0 and extent 0.4 the raw span is -0.2..0.2 and is shifted to 0..0.4, so the bar
    // grows away from that edge at full length.
    low = mid - extent / 2;
    high = mid + extent / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    // Shifting down from 1 can leave low a rounding error below 0 when the extent is about 1.
    low = clamp01(low);
}

// Adding 127 rounds to nearest: 200 * 150 gives 118, where plain division would give 117. 255
// leaves the other factor unchanged.
std::uint8_t modulate(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>([&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!SceneNode::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

// The size is copied here, so a sprite that is resized later must be set again. Null leaves an
// empty timer that draws nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::kZero);
}

void ProgressTimer::setMidpoint(const Point& midpoint) { midpoint_ = Point(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Point& rate) { barChangeRate_ = Point(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::min(100.0f, std::max(0.0f, percentage)); }

Rect ProgressTimer::visibleFraction() const {
    // At 25 percent with rate (1, 0) and mid-point (0, 0.5) the extents are 0.25 and 1, giving the
    // rectangle (0, 0, 0.25, 1): the left quarter at full height.
    float alpha = percentage_ / 100;
    // A rate of 1 makes the axis follow the percentage, 0 keeps it whole.
    float extentX = (1 - barChangeRate_.x) + alpha * barChangeRate_.x;
    float extentY = (1 - barChangeRate_.y) + alpha * barChangeRate_.y;
    float x0, x1, y0, y1;
    axisSpan(midpoint_.x, extentX, x0, x1);
    axisSpan(midpoint_.y, extentY, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool ProgressTimer::visibleQuad(TexturedQuad& out) const {
    if (!sprite_ || !sprite_->getTexture()) return false;
    const TexturedQuad& quad = sprite_->getQuad();
    const Size& size = getContentSize();
    Rect fraction = visibleFraction();

    // The sprite's quad may cover only part of its content (trimmed frames).
    Point quadMin = quad.corners[0].position;
    Point quadMax = quad.corners[2].position;
    float left = std::max(quadMin.x, fraction.getMinX() * size.width);
    float right = std::min(quadMax.x, fraction.getMaxX() * size.width);
    float bottom = std::max(quadMin.y, fraction.getMinY() * size.height);
    float top = std::min(quadMax.y, fraction.getMaxY() * size.height);
    // Nothing shows at 0 percent, or while the bar is still inside a trimmed margin. Passing this
    // test also proves the quad has width and height, so the divisions below cannot be by zero.
    if (right <= left || top <= bottom) return false;

    float quadW = quadMax.x - quadMin.x, quadH = quadMax.y - quadMin.y;
    const Point corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int k = 0; k < 4; ++k) {
        float s = (corners[k].x - quadMin.x) / quadW;
        float t = (corners[k].y - quadMin.y) / quadH;
        // Texture coordinates follow the corners, so flipped and rotated frames clip right.
        auto uv = [&](int i) { return Point(quad.corners[i].u, quad.corners[i].v); };
        // Blends along the bottom and top edges by s, then between them by t. For a quad spanning
        // x 10..90 cut at 50, s is 0.5 and u lands halfway.
        Point coords = lerp(lerp(uv(0), uv(1), s), lerp(uv(3), uv(2), s), t);
        TexturedVertex& v = out.corners[k];
        v.position = corners[k];
        v.u = coords.x;
        v.v = coords.y;
        const Color4B& base = quad.corners[k].color;
        const Color3B& tint = getDisplayedColor();
        v.color = Color4B(modulate(base.r, tint.r), modulate(base.g, tint.g), modulate(base.b, tint.b),
                          modulate(base.a, getDisplayedOpacity()));
    }
    return true;
}

// worldQuad_ is filled in node space and then moved to world space in place, so it has to be
// refilled before each transform.
void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!visibleQuad(worldQuad_)) return;
    for (auto& corner : worldQuad_.corners) corner.position = transform.apply(corner.position);
    renderer.addQuads(sprite_->getTexture(), sprite_->getBlendMode(), &worldQuad_, 1, getGlobalZOrder());
}
