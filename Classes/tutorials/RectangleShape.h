#pragma once

#include "tutorials/Shape.h"

// An upright rectangle from its bottom-left corner. The left and bottom
// edges are inside, the right and top edges outside, so cells that share an
// edge never both hold a point.
class RectangleShape : public Shape {
public:
    static RectangleShape* create(float x, float y, float width, float height);
    static RectangleShape* create(const Rect& rectangle);

    virtual bool init(float x, float y, float width, float height);

    bool containPoint(const Point& p) const override;
    // A solid rectangle node covering the area.
    SceneNode* getNode(const Color3B& color, std::uint8_t opacity) const override;

    Rect getRect() const { return Rect(x, y, width, height); }

private:
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
