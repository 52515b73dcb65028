/*
 * Adds vertical hops to the straight path of MoveAction; the By and To forms differ in how plan()
 * finds the end point.
 */
#include "engine/action/JumpActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"

bool JumpAction::initWithArguments(float duration, const Point&, float height, int jumps) {
    // Zero is allowed and gives a plain move, as hop then stays 0.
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
    // Two jumps of height 40: progress 0.125 gives hop 0.25 and a lift of 30, progress 0.25 the
    // peak of 40, and progress 1 no lift.
    return MoveAction::pathAt(progress) + Point(0, height_ * 4 * hop * (1 - hop));
}

JumpBy* JumpBy::clone() const { return recreate(); }

JumpBy* JumpBy::reverse() const {
    const auto& [delta, height, jumps] = arguments();
    return create(duration_, -delta, height, jumps);
}

void JumpBy::plan() { to_ = from_ + std::get<0>(arguments()); }

JumpTo* JumpTo::clone() const { return recreate(); }

JumpTo* JumpTo::reverse() const { return noReverse("JumpTo"); }

void JumpTo::plan() { to_ = std::get<0>(arguments()); }
