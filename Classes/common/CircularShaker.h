#pragma once

#include "common/Shaker.h"

// Jumps between points on a ring around the rest position, each new heading
// pointing back across the ring, at a constant speed.
class CircularShaker : public Shaker {
public:
    // Autoreleased and already playing.
    static CircularShaker* create(float minRadius, float maxRadius, float speed);

    // Parameters (1, 3, 1), not playing until play().
    CircularShaker();

    bool update(float dt) override;
    void play() override;
    void stop(bool immediately) override;
    bool isFinished() const override;
    Point getDeltaPosition() const override;
    Shaker* clone() const override;

    // Stores the parameters and starts playing.
    virtual void construct(float minRadius, float maxRadius, float speed);

private:
    Point pointOnRing() const;

    float minRadius = 1;
    float maxRadius = 3;
    float speed = 1;
    float angle = 0;
    Point legStart;
    Point legDelta;
    float legDuration = 0;
    float legElapsed = 0;
    bool stopping = false;
    bool finished = true;
    Point offset;
};
