#pragma once

#include <utility>

// Two-phase creation: new, init..., autorelease. When init fails (it has
// logged why) the object is deleted and null returned, so a create never
// hands out a half-made object.
template <typename T, typename Init>
T* createAutoreleased(T* object, Init&& init) {
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for a class whose constructor anyone may call.
template <typename T, typename Init>
T* createAutoreleased(Init&& init) {
    return createAutoreleased(new T(), std::forward<Init>(init));
}

// For an object whose construction cannot fail.
template <typename T>
T* createAutoreleased(T* object) {
    return createAutoreleased(object, [](T&) { return true; });
}
