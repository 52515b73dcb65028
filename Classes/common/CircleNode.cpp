/*
 * Supplies the circle's size, hit test, points and draw mode to the round-shape base, with the
 * vertex count, the point layout and the draw mode all depending on whether it is solid.
 */
#include "common/CircleNode.h"

#include "engine/base/CreateAutoreleased.h"

CircleNode* CircleNode::create(float radius, float pixelsPerSegment, bool solid) {
    return createAutoreleased<CircleNode>(
        [&](CircleNode& node) { return node.init(radius, pixelsPerSegment, solid); });
}

bool CircleNode::init(float radius, float pixelsPerSegment, bool solid) {
    return initRound(radius, pixelsPerSegment, solid);
}

bool CircleNode::containsPoint(const Point& p) const {
    float radius = getRadius();
    // Comparing squares avoids a square root, and a point on the rim counts as inside: radius 5
    // and offset (3, 4) give 25 <= 25.
    return (p - getPosition()).lengthSquared() <= radius * radius;
}

void CircleNode::updateContentSize() {
    float diameter = 2 * getRadius();
    setContentSize(Size(diameter, diameter));
}

// Solid: the centre, the rim, and the first rim point again to close the fan.
int CircleNode::getVertexCount() const {
    int segments = getNumberOfSegments();
    // A line loop closes itself, so the outline needs no repeated point.
    return isSolid() ? segments + 2 : segments;
}

void CircleNode::buildVertices(Point* vertices) const {
    int segments = getNumberOfSegments();
    float radius = getRadius();
    Point* rim = vertices;
    if (isSolid()) {
        const Size& size = getContentSize();
        vertices[0] = Point(size.width / 2, size.height / 2);
        rim = vertices + 1;
        // rim begins one past the centre, so this is the last entry: with 8 segments, vertices[9]
        // of 10.
        rim[segments] = getRimPoint(radius, 0);
    }
    for (int k = 0; k < segments; ++k) rim[k] = getRimPoint(radius, k);
}

void CircleNode::drawShape(const Point* vertices) const {
    drawVertices(isSolid() ? PrimitiveMode::TriangleFan : PrimitiveMode::LineLoop, vertices,
                 static_cast<std::size_t>(getVertexCount()));
}
