#pragma once

#include <cstddef>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

// What reverse() returns for an action that has no opposite.
inline std::nullptr_t noReverse(const char* actionName) {
    logError("%s has no reverse", actionName);
    return nullptr;
}

// Linear blend that lands on `to` exactly at progress 1, so an action ends
// on its target value whatever the rounding on the way.
inline float interpolate(float from, float to, float progress) {
    return progress >= 1 ? to : from + (to - from) * progress;
}

inline Point interpolate(const Point& from, const Point& to, float progress) {
    return {interpolate(from.x, to.x, progress), interpolate(from.y, to.y, progress)};
}
