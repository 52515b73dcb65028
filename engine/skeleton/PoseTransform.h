#pragma once

#include <cmath>

#include "engine/base/Geometry.h"

// translate(x, y) · rotate(degrees, counter-clockwise) · scale(scaleX, scaleY):
// the local transform of bones and attachments.
inline AffineTransform makePoseTransform(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
    float radians = rotationDegrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}
