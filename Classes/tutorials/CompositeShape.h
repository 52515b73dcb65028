#pragma once

#include <cstdarg>
#include <vector>

#include "tutorials/Shape.h"

// The union of other shapes, each retained while it is a member.
class CompositeShape : public Shape {
public:
    // The shapes up to a terminating null Shape*; pass the terminator as
    // static_cast<Shape*>(nullptr), since it travels through "...".
    static CompositeShape* create(Shape* first, ...);
    ~CompositeShape() override;

    virtual bool init(Shape* first, ...);
    // The same with the rest of the list already gathered by the caller. It
    // has its own name: as an overload of init, a literal null would pick it.
    virtual bool initWithList(Shape* first, va_list rest);
    const std::vector<Shape*>& getShapes() const { return shapes; }
    // Ignores null.
    virtual void addShape(Shape* shape);
    virtual void clear();

    // True as soon as one member holds the point; false when it has none.
    bool containPoint(const Point& p) const override;
    // An empty node holding the pictures of the members.
    SceneNode* getNode(const Color3B& color, std::uint8_t opacity) const override;

private:
    std::vector<Shape*> shapes;
};
