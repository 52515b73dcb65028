#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// One live particle. Its place is origin + offset: origin is where the
// emitter stood when it was born, and radial acceleration pushes along offset.
struct Particle {
    Point origin;
    Point offset;
    Point velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    Color4F color;
    Color4F colorPerSecond;
    float size = 0;
    float sizePerSecond = 0;
    float rotation = 0;  // degrees, clockwise
    float rotationPerSecond = 0;
    float timeToLive = 0;

    Point getPosition() const { return origin + offset; }
};
