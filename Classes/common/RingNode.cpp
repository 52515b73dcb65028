/*
 * Shapes a round node as a band reaching half the thickness to either side of the radius. The base
 * class decides when to rebuild and asks here for the vertex count, the vertices and the drawing.
 * Those three must agree on one layout, which differs between solid and outline.
 */
#include "common/RingNode.h"

#include <algorithm>

#include "common/GameAssert.h"
#include "engine/base/CreateAutoreleased.h"

namespace {
const char* const kSource = GAME_SOURCE("common/RingNode");
}  // namespace

RingNode* RingNode::create(float radius, float thickness, float pixelsPerSegment, bool solid) {
    return createAutoreleased<RingNode>(
        [&](RingNode& node) { return node.init(radius, thickness, pixelsPerSegment, solid); });
}

bool RingNode::init(float radius, float thickness, float pixelsPerSegment, bool solid) {
    if (!GAME_ASSERT(thickness >= 0, "A ring needs a thickness of 0 or more", kSource)) return false;
    // Stored before initRound(), which calls updateContentSize() and so already needs the outer
    // radius.
    thickness_ = thickness;
    return initRound(radius, pixelsPerSegment, solid);
}

void RingNode::setThickness(float thickness) {
    if (thickness == thickness_) return;
    if (!GAME_ASSERT(thickness >= 0, "A ring needs a thickness of 0 or more", kSource)) return;
    thickness_ = thickness;
    markDirty();
    updateContentSize();
}

// Radius 10 and thickness 4 give 8; radius 1 and thickness 4 would give -1 and are held at 0.
float RingNode::getInnerRadius() const { return std::max(0.0f, getRadius() - thickness_ / 2); }

bool RingNode::containsPoint(const Point& p) const {
    float distanceSquared = (p - getPosition()).lengthSquared();
    float inner = getInnerRadius();
    float outer = getOuterRadius();
    // Squares can be compared without a root because neither radius is negative. Between 8 and 12,
    // a point 10 away passes as 64 <= 100 <= 144; an outlined ring counts its whole band too.
    return inner * inner <= distanceSquared && distanceSquared <= outer * outer;
}

void RingNode::updateContentSize() {
    float diameter = 2 * getOuterRadius();
    setContentSize(Size(diameter, diameter));
}

// Solid: inner and outer point of every segment, then the first pair again
// to close the strip. Outline: the inner loop, then the outer loop.
int RingNode::getVertexCount() const {
    int segments = getNumberOfSegments();
    return isSolid() ? 2 * segments + 2 : 2 * segments;
}

void RingNode::buildVertices(Point* vertices) const {
    int segments = getNumberOfSegments();
    float inner = getInnerRadius();
    float outer = getOuterRadius();
    if (isSolid()) {
        // Goes one step past the last segment, where k % segments is 0 again, so the closing pair
        // equals the first exactly. 4 segments fill vertices 0 to 9.
        for (int k = 0; k <= segments; ++k) {
            vertices[2 * k] = getRimPoint(inner, k % segments);
            vertices[2 * k + 1] = getRimPoint(outer, k % segments);
        }
        return;
    }
    for (int k = 0; k < segments; ++k) {
        vertices[k] = getRimPoint(inner, k);
        vertices[segments + k] = getRimPoint(outer, k);
    }
}

void RingNode::drawShape(const Point* vertices) const {
    auto segments = static_cast<std::size_t>(getNumberOfSegments());
    if (isSolid()) {
        drawVertices(PrimitiveMode::TriangleStrip, vertices, 2 * segments + 2);
        return;
    }
    // Two loops, since a single one would join the inner edge to the outer.
    drawVertices(PrimitiveMode::LineLoop, vertices, segments);
    drawVertices(PrimitiveMode::LineLoop, vertices + segments, segments);
}
