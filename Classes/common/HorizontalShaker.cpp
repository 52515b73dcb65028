/*
 * Moves an offset along x in straight legs, each towards a target drawn from one of two ranges in
 * turn. play() sets out from 0 to a random side; update() advances the leg and, when it ends,
 * starts the next from the point reached. stop() ends the motion at once or lets the current leg
 * run out, after which update() returns true.
 */
#include "common/HorizontalShaker.h"

#include <cmath>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Random.h"

HorizontalShaker* HorizontalShaker::create(float firstCenter, float firstRange, float secondCenter,
                                           float secondRange, float speed) {
    return createAutoreleased<HorizontalShaker>([&](HorizontalShaker& shaker) {
        shaker.construct(firstCenter, firstRange, secondCenter, secondRange, speed);
        return true;
    });
}

HorizontalShaker::HorizontalShaker() = default;

void HorizontalShaker::construct(float firstCenterValue, float firstRangeValue, float secondCenterValue,
                                 float secondRangeValue, float speedValue) {
    firstCenter = firstCenterValue;
    firstRange = firstRangeValue;
    secondCenter = secondCenterValue;
    secondRange = secondRangeValue;
    speed = speedValue;
    play();
}

float HorizontalShaker::target(bool secondSide) const {
    float u = randomFraction();
    // With u from 0 to 1, 2 * u - 1 runs from -1 to 1, so centre 0.5 and range 0.1 give targets
    // from 0.4 to 0.6.
    return secondSide ? secondCenter + (2 * u - 1) * secondRange : firstCenter + (2 * u - 1) * firstRange;
}

void HorizontalShaker::play() {
    legStart = 0;
    side = randomFraction() > 0.5f;
    // The leg starts at 0, so here the target is also the distance.
    legDelta = target(side);
    legDuration = std::fabs(legDelta) / speed;
    legElapsed = 0;
    stopping = false;
    finished = false;
    value = 0;
}

bool HorizontalShaker::update(float dt) {
    if (finished) return true;
    legElapsed += dt;
    if (legElapsed < legDuration) {
        value = legStart + legDelta * legElapsed / legDuration;
        return false;
    }
    if (stopping) {
        finished = true;
        value = 0;
        return true;
    }
    // The time left over in this frame is dropped.
    legStart += legDelta;
    side = !side;
    // Targets are absolute and legs relative: from 0.5 to a target of -0.5 the delta is -1, which
    // takes 1 at speed 1.
    legDelta = target(side) - legStart;
    legDuration = std::fabs(legDelta) / speed;
    legElapsed = 0;
    value = legStart;
    return false;
}

void HorizontalShaker::stop(bool immediately) {
    if (stopping) return;
    stopping = true;
    if (immediately || value == 0) {
        finished = true;
        return;
    }
    // Finish the leg from where it stands to where it was heading.
    legDelta = legStart + legDelta - value;
    // Moved after legDelta is worked out, which needs the old start. A leg from 0 to 1 stopped at
    // 0.4 becomes start 0.4, delta 0.6.
    legStart = value;
    legDuration = std::fabs(legDelta) / speed;
    legElapsed = 0;
}

bool HorizontalShaker::isFinished() const { return finished; }

Point HorizontalShaker::getDeltaPosition() const { return Point(value, 0); }

// Copies the parameters but not the progress; the copy starts a first leg of its own with fresh
// random draws.
Shaker* HorizontalShaker::clone() const {
    return create(firstCenter, firstRange, secondCenter, secondRange, speed);
}
