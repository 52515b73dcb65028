/*
 * Takes its motion from HorizontalShaker and changes only the axis and the type that create and
 * clone build.
 */
#include "common/VerticalShaker.h"

#include "engine/base/CreateAutoreleased.h"

VerticalShaker* VerticalShaker::create(float firstCenter, float firstRange, float secondCenter, float secondRange,
                                       float speed) {
    return createAutoreleased<VerticalShaker>([&](VerticalShaker& shaker) {
        shaker.construct(firstCenter, firstRange, secondCenter, secondRange, speed);
        return true;
    });
}

Point VerticalShaker::getDeltaPosition() const { return Point(0, getValue()); }

// Only the five parameters are handed on, so the copy starts its own run instead of continuing
// from this one's offset.
Shaker* VerticalShaker::clone() const {
    return create(firstCenter, firstRange, secondCenter, secondRange, speed);
}
