/*
 * Draws a single segment as a list of two points. Both ends are read again at each draw, so moving
 * one takes effect without any rebuild or dirty flag.
 */
#include "common/LineNode.h"

#include "engine/base/CreateAutoreleased.h"

LineNode* LineNode::create(const Point& start, const Point& end) {
    return createAutoreleased<LineNode>([&](LineNode& node) { return node.init(start, end); });
}

LineNode* LineNode::create() { return create(Point::kZero, Point::kZero); }

bool LineNode::init(const Point& start, const Point& end) {
    if (!PathNode::init()) return false;
    startPosition_ = start;
    endPosition_ = end;
    return true;
}

void LineNode::onDrawCallback() {
    const Point ends[] = {startPosition_, endPosition_};
    drawVertices(PrimitiveMode::Lines, ends, 2);
}
