/*
 * Stores an upright rectangle, tests points against it and can build a coloured node of the same
 * place and size.
 */
#include "tutorials/RectangleShape.h"

#include "common/RectangleNode.h"
#include "engine/base/CreateAutoreleased.h"

RectangleShape* RectangleShape::create(float x, float y, float width, float height) {
    return createAutoreleased<RectangleShape>(
        [&](RectangleShape& shape) { return shape.init(x, y, width, height); });
}

RectangleShape* RectangleShape::create(const Rect& rectangle) {
    return create(rectangle.origin.x, rectangle.origin.y, rectangle.size.width, rectangle.size.height);
}

bool RectangleShape::init(float left, float bottom, float w, float h) {
    x = left;
    y = bottom;
    width = w;
    height = h;
    return true;
}

bool RectangleShape::containPoint(const Point& p) const {
    // With x 100 and width 80, a point at 179.5 is inside and one at 180 is not. A width or height
    // of zero holds no point.
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
}

SceneNode* RectangleShape::getNode(const Color3B& color, std::uint8_t opacity) const {
    RectangleNode* node = RectangleNode::create(true);
    // A failed create is handed on as null, so callers have to check the result.
    if (!node) return nullptr;
    node->setPosition(x, y);
    node->setContentSize(Size(width, height));
    node->setColor(color);
    node->setOpacity(opacity);
    return node;
}
