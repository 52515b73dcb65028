#pragma once

#include "tutorials/Shape.h"

// A disc around its centre; the rim is inside.
class CircleShape : public Shape {
public:
    static CircleShape* create(float x, float y, float radius);
    static CircleShape* create(const Point& centre, float radius);

    virtual bool init(float x, float y, float radius);

    bool containPoint(const Point& p) const override;
    // A solid circle node centred on the disc.
    SceneNode* getNode(const Color3B& color, std::uint8_t opacity) const override;

    Point getCentre() const { return Point(x, y); }
    float getRadius() const { return radius; }

private:
    float x = 0;
    float y = 0;
    float radius = 0;
};
