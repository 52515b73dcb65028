#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

// Two-phase creation: new, init..., autorelease. When init fails (it has
// logged why) the object is deleted and null returned.
template <typename T, typename Init>
T* createAutoreleased(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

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
