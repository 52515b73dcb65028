#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// One corner of a textured quad: position in world points, colour with the
// node's displayed opacity already in alpha, texture coordinates in 0..1.
struct TexturedVertex {
    Point position;
    Color4B color;
    float u = 0;
    float v = 0;
};

// Corners in the order bottom-left, bottom-right, top-right, top-left.
struct TexturedQuad {
    TexturedVertex corners[4];
};
