/*
 * Draws the four corners of the content size, worked out at each draw, so a new size or solid flag
 * needs no rebuild.
 */
#include "common/RectangleNode.h"

#include "engine/base/CreateAutoreleased.h"

RectangleNode* RectangleNode::create(bool solid) {
    return createAutoreleased<RectangleNode>([&](RectangleNode& node) { return node.init(solid); });
}

bool RectangleNode::init(bool solid) {
    if (!ShapeNode::init()) return false;
    solid_ = solid;
    return true;
}

void RectangleNode::setWidth(float width) { setContentSize(Size(width, getHeight())); }

void RectangleNode::setHeight(float height) { setContentSize(Size(getWidth(), height)); }

void RectangleNode::onDrawCallback() {
    float w = getWidth();
    float h = getHeight();
    // Going round the rim suits both modes: a fan of two triangles or a closed loop.
    const Point corners[] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    drawVertices(solid_ ? PrimitiveMode::TriangleFan : PrimitiveMode::LineLoop, corners, 4);
}
