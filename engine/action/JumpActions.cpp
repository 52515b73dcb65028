#include "engine/action/JumpActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"

bool JumpAction::initWithDuration(float duration, float height, int jumps) {
    if (jumps < 0) {
        logError("Jump action: %d jumps", jumps);
        return false;
    }
    height_ = height;
    jumps_ = jumps;
    return ActionInterval::initWithDuration(duration);
}

Point JumpAction::pathAt(float progress) const {
    // Each hop is a parabola over its share of the way, 0 at both ends.
    float hop = std::fmod(progress * static_cast<float>(jumps_), 1.0f);
    return MoveAction::pathAt(progress) + Point(0, height_ * 4 * hop * (1 - hop));
}

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>([&](JumpBy& a) { return a.initWithDuration(duration, delta, height, jumps); });
}

bool JumpBy::initWithDuration(float duration, const Point& delta, float height, int jumps) {
    delta_ = delta;
    return JumpAction::initWithDuration(duration, height, jumps);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::plan() { to_ = from_ + delta_; }

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(
        [&](JumpTo& a) { return a.initWithDuration(duration, position, height, jumps); });
}

bool JumpTo::initWithDuration(float duration, const Point& position, float height, int jumps) {
    end_ = position;
    return JumpAction::initWithDuration(duration, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const { return noReverse("JumpTo"); }

void JumpTo::plan() { to_ = end_; }
