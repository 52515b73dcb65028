/*
 * Tracks where a touch started, where it is and where it was before the latest move. All three
 * start equal, so a new touch has a zero delta.
 */
#pragma once

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

// One finger (or the mouse, id 0), in world (design) coordinates.
class Touch : public EngineObject {
public:
    Touch(int id, const Point& location) : id_(id), location_(location), startLocation_(location), previous_(location) {}

    int getID() const { return id_; }
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return startLocation_; }
    Point getDelta() const { return location_ - previous_; }

    void moveTo(const Point& location) {
        // Saved before the overwrite: moving from (1, 1) to (4, 5) gives delta (3, 4).
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point location_;
    Point startLocation_;
    Point previous_;
};
