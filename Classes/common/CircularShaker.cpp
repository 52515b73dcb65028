/*
 * Produces an offset that travels in straight legs, first from zero to a random point on a ring,
 * then from one ring point to the next. play sets up the first leg, update moves along it and
 * picks the next when its time is up, and getDeltaPosition returns the result. stop either ends
 * the motion at once or lets the current leg run out.
 */
#include "common/CircularShaker.h"

#include <cmath>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Random.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}

CircularShaker* CircularShaker::create(float minRadius, float maxRadius, float speed) {
    return createAutoreleased<CircularShaker>([&](CircularShaker& shaker) {
        shaker.construct(minRadius, maxRadius, speed);
        return true;
    });
}

CircularShaker::CircularShaker() = default;

void CircularShaker::construct(float minRadiusValue, float maxRadiusValue, float speedValue) {
    minRadius = minRadiusValue;
    maxRadius = maxRadiusValue;
    speed = speedValue;
    play();
}

Point CircularShaker::pointOnRing() const {
    float radius = minRadius + (maxRadius - minRadius) * randomFraction();
    return Point(std::cos(angle), std::sin(angle)) * radius;
}

void CircularShaker::play() {
    legStart = Point::kZero;
    angle = randomFraction() * 2 * kPi;
    legDelta = pointOnRing();
    // Time follows from length, which keeps the speed constant: a leg of 6 at speed 2 takes 3.
    legDuration = legDelta.length() / speed;
    legElapsed = 0;
    stopping = false;
    finished = false;
    offset = legStart;
}

bool CircularShaker::update(float dt) {
    if (finished) return true;
    legElapsed += dt;
    if (legElapsed < legDuration) {
        offset = legStart + legDelta * (legElapsed / legDuration);
        return false;
    }
    if (stopping) {
        finished = true;
        offset = Point::kZero;
        return true;
    }
    legStart += legDelta;
    // Back across the ring, within a quarter turn of straight back.
    angle = angle + kPi + (2 * randomFraction() - 1) * kPi / 2;
    // The angle places the next point around the rest position; the leg itself runs there from the
    // point just reached.
    legDelta = pointOnRing() - legStart;
    legDuration = legDelta.length() / speed;
    legElapsed = 0;
    offset = legStart;
    return false;
}

void CircularShaker::stop(bool immediately) {
    if (stopping) return;
    stopping = true;
    // An immediate stop leaves offset as it was, so whoever applied it has to take it off, as
    // Shake::stop does.
    if (immediately || offset == Point::kZero) {
        finished = true;
        return;
    }
    legDelta = legStart + legDelta - offset;
    legStart = offset;
    legDuration = legDelta.length() / speed;
    legElapsed = 0;
}

bool CircularShaker::isFinished() const { return finished; }

Point CircularShaker::getDeltaPosition() const { return offset; }

// Only the parameters are copied; the copy starts playing on its own random path.
Shaker* CircularShaker::clone() const { return create(minRadius, maxRadius, speed); }
