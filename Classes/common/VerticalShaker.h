#pragma once

#include "common/HorizontalShaker.h"

// The same wandering as HorizontalShaker, along y.
class VerticalShaker : public HorizontalShaker {
public:
    // Autoreleased and already playing.
    static VerticalShaker* create(float firstCenter, float firstRange, float secondCenter, float secondRange,
                                  float speed);

    Point getDeltaPosition() const override;
    Shaker* clone() const override;
};
