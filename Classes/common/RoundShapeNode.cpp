/*
 * Holds what round shapes share: radius, segment density and count, solid flag and a cached vertex
 * array. Changes mark the cache dirty, and the next draw refills it through the subclass's
 * getVertexCount() and buildVertices() before drawShape() uses it. The count follows from radius
 * and density; setting it directly adjusts the density instead.
 */
#include "common/RoundShapeNode.h"

#include <algorithm>
#include <cmath>

#include "common/GameAssert.h"

namespace {
const char* const kSource = GAME_SOURCE("common/RoundShapeNode");
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

bool RoundShapeNode::initRound(float radius, float pixelsPerSegment, bool solid) {
    if (!GAME_ASSERT(radius >= 0, "A round shape needs a radius of 0 or more", kSource)) return false;
    if (!GAME_ASSERT(pixelsPerSegment > 0, "A round shape needs more than 0 pixels per segment", kSource))
        return false;
    if (!ShapeNode::init()) return false;
    radius_ = radius;
    pixelsPerSegment_ = pixelsPerSegment;
    numberOfSegments_ = segmentsFor(radius, pixelsPerSegment);
    solid_ = solid;
    dirty_ = true;
    setAnchorPoint(Point(0.5f, 0.5f));
    updateContentSize();
    return true;
}

// Whole segments of about pixelsPerSegment along the rim, kept in a range
// that never divides by zero nor overflows the count.
int RoundShapeNode::segmentsFor(float radius, float pixelsPerSegment) {
    // Radius 10 at 4 pixels per segment has a rim of about 62.8, giving 61.8 / 4 + 1 = 16.5, cut
    // to 16.
    float segments = (radius * kTwoPi - 1) / pixelsPerSegment + 1;
    // Negated so that a NaN also ends up at the minimum.
    if (!(segments >= kMinSegments)) return kMinSegments;
    // Limited while still a float, because converting one beyond the range of int is undefined.
    return static_cast<int>(std::min(segments, static_cast<float>(kMaxSegments)));
}

void RoundShapeNode::setRadius(float radius) {
    if (radius == radius_) return;
    if (!GAME_ASSERT(radius >= 0, "A round shape needs a radius of 0 or more", kSource)) return;
    radius_ = radius;
    numberOfSegments_ = segmentsFor(radius_, pixelsPerSegment_);
    dirty_ = true;
    updateContentSize();
}

void RoundShapeNode::setPixelsPerSegment(float pixelsPerSegment) {
    if (pixelsPerSegment == pixelsPerSegment_) return;
    if (!GAME_ASSERT(pixelsPerSegment > 0, "A round shape needs more than 0 pixels per segment", kSource)) return;
    pixelsPerSegment_ = pixelsPerSegment;
    numberOfSegments_ = segmentsFor(radius_, pixelsPerSegment_);
    // The radius is unchanged, so the content size needs no update.
    dirty_ = true;
}

void RoundShapeNode::setNumberOfSegments(int numberOfSegments) {
    if (numberOfSegments == numberOfSegments_) return;
    if (!GAME_ASSERT(numberOfSegments >= kMinSegments && numberOfSegments <= kMaxSegments,
                     "A round shape needs between 3 and 8192 segments", kSource))
        return;
    // The density derived below lets a later setRadius() keep segments about this long: 20
    // segments at radius 10 make it about 3.14, and radius 20 then gets 40.
    numberOfSegments_ = numberOfSegments;
    // A shape of no size keeps its density, so a later radius still has one.
    if (radius_ > 0) pixelsPerSegment_ = radius_ * kTwoPi / static_cast<float>(numberOfSegments);
    dirty_ = true;
}

void RoundShapeNode::setSolid(bool solid) {
    if (solid == solid_) return;
    solid_ = solid;
    // The vertex layout may depend on the mode, as a ring's does.
    dirty_ = true;
}

Point RoundShapeNode::getRimPoint(float radius, int k) const {
    const Size& size = getContentSize();
    // k = 0 lies to the right of the centre and k grows anticlockwise: with 4 segments, k = 1 is
    // the top.
    float angle = kTwoPi * static_cast<float>(k) / static_cast<float>(numberOfSegments_);
    return Point(size.width / 2 + radius * std::cos(angle), size.height / 2 + radius * std::sin(angle));
}

void RoundShapeNode::onDrawCallback() {
    if (dirty_) {
        int count = getVertexCount();
        // The array grows but does not shrink, so it may be longer than the shape needs;
        // drawShape() has to work out its own count.
        if (count > vertexCapacity_) {
            vertices_.reset(new Point[static_cast<std::size_t>(count)]);
            vertexCapacity_ = count;
        }
        buildVertices(vertices_.get());
        dirty_ = false;
    }
    drawShape(vertices_.get());
}
