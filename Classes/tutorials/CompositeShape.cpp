/*
 * Joins several shapes into one area. Both variadic entry points pass their list to initWithList,
 * which adds the shapes one by one through addShape; the touch test and the picture then simply
 * ask each member.
 */
#include "tutorials/CompositeShape.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/SceneNode.h"

CompositeShape* CompositeShape::create(Shape* first, ...) {
    va_list rest;
    va_start(rest, first);
    CompositeShape* shape =
        createAutoreleased<CompositeShape>([&](CompositeShape& made) { return made.initWithList(first, rest); });
    va_end(rest);
    return shape;
}

CompositeShape::~CompositeShape() { clear(); }

bool CompositeShape::init(Shape* first, ...) {
    va_list rest;
    va_start(rest, first);
    bool ready = initWithList(first, rest);
    va_end(rest);
    return ready;
}

bool CompositeShape::initWithList(Shape* first, va_list rest) {
    // A null first shape gives an empty composite. Without the terminator the loop would read past
    // the arguments.
    for (Shape* shape = first; shape; shape = va_arg(rest, Shape*)) addShape(shape);
    return true;
}

void CompositeShape::addShape(Shape* shape) {
    if (!shape) return;
    // Balanced by the release in clear; a shape added twice is retained twice and released twice.
    shape->retain();
    shapes.push_back(shape);
}

void CompositeShape::clear() {
    for (Shape* shape : shapes) shape->release();
    shapes.clear();
}

bool CompositeShape::containPoint(const Point& p) const {
    for (const Shape* shape : shapes)
        if (shape->containPoint(p)) return true;
    return false;
}

SceneNode* CompositeShape::getNode(const Color3B& color, std::uint8_t opacity) const {
    SceneNode* node = SceneNode::create();
    // Members that return no picture are skipped.
    for (const Shape* shape : shapes)
        if (SceneNode* picture = shape->getNode(color, opacity)) node->addChild(picture);
    return node;
}
