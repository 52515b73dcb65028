#pragma once

#include "engine/base/Geometry.h"

// A bone's current pose: local values in its parent's space and the world
// transform (skeleton space) they lead to.
struct Bone {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    AffineTransform world;
};
