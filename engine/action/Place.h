#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

// Puts its target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    bool initWithPosition(const Point& position);
    Place* clone() const override;
    // Null: where the target was is not known.
    Place* reverse() const override;
    void update(float progress) override;

private:
    Point position_;
};
