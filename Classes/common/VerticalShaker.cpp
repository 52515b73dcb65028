#include "common/VerticalShaker.h"

VerticalShaker* VerticalShaker::create(float firstCenter, float firstRange, float secondCenter, float secondRange,
                                       float speed) {
    auto* shaker = new VerticalShaker();
    shaker->construct(firstCenter, firstRange, secondCenter, secondRange, speed);
    shaker->autorelease();
    return shaker;
}

Point VerticalShaker::getDeltaPosition() const { return Point(0, getValue()); }

Shaker* VerticalShaker::clone() const {
    return create(firstCenter, firstRange, secondCenter, secondRange, speed);
}
