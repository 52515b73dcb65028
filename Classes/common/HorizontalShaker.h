#pragma once

#include "common/Shaker.h"

// Shakes along x. Legs run at a constant speed to targets drawn alternately
// from two ranges (centre ± range), so signed centres swing it across zero.
class HorizontalShaker : public Shaker {
public:
    // Autoreleased and already playing.
    static HorizontalShaker* create(float firstCenter, float firstRange, float secondCenter, float secondRange,
                                    float speed);

    // Parameters (0.5, 0.1, 1, 0.1, 1), not playing until play().
    HorizontalShaker();

    bool update(float dt) override;
    void play() override;
    void stop(bool immediately) override;
    bool isFinished() const override;
    Point getDeltaPosition() const override;
    Shaker* clone() const override;

    // Stores the parameters and starts playing.
    virtual void construct(float firstCenter, float firstRange, float secondCenter, float secondRange, float speed);

protected:
    float firstCenter = 0.5f;
    float firstRange = 0.1f;
    float secondCenter = 1;
    float secondRange = 0.1f;
    float speed = 1;

    // The offset along the shaken axis.
    float getValue() const { return value; }

private:
    float target(bool secondSide) const;

    float legStart = 0;
    float legDelta = 0;
    float legDuration = 0;
    float legElapsed = 0;
    bool side = false;
    bool stopping = false;
    bool finished = true;
    float value = 0;
};
