/*
 * Describes a disc that serves both as a touch area and as a picture. The containment test and the
 * node use the same centre and radius, so what is drawn matches what accepts a touch.
 */
#include "tutorials/CircleShape.h"

#include "common/CircleNode.h"
#include "engine/base/CreateAutoreleased.h"

namespace {
// Small discs need fine segments to look round; larger ones do with coarser.
constexpr float kSmallRadius = 10;
constexpr float kFinePixelsPerSegment = 1;
constexpr float kCoarsePixelsPerSegment = 3;
}  // namespace

CircleShape* CircleShape::create(float x, float y, float radius) {
    return createAutoreleased<CircleShape>([&](CircleShape& shape) { return shape.init(x, y, radius); });
}

CircleShape* CircleShape::create(const Point& centre, float radius) { return create(centre.x, centre.y, radius); }

bool CircleShape::init(float centreX, float centreY, float r) {
    x = centreX;
    y = centreY;
    radius = r;
    return true;
}

bool CircleShape::containPoint(const Point& p) const {
    float dx = p.x - x;
    float dy = p.y - y;
    // Comparing squares avoids a square root. With radius 25, an offset of (15, 20) gives 625 <=
    // 625 and is inside.
    return dx * dx + dy * dy <= radius * radius;
}

SceneNode* CircleShape::getNode(const Color3B& color, std::uint8_t opacity) const {
    // A radius of 9 gets the fine value; exactly 10 already gets the coarse one.
    float pixelsPerSegment = radius < kSmallRadius ? kFinePixelsPerSegment : kCoarsePixelsPerSegment;
    CircleNode* node = CircleNode::create(radius, pixelsPerSegment, true);
    if (!node) return nullptr;
    node->setPosition(x, y);
    node->setColor(color);
    node->setOpacity(opacity);
    return node;
}
