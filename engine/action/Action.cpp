#include "engine/action/Action.h"

#include <algorithm>

bool Action::isDone() const { return true; }

void Action::startWithTarget(SceneNode* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// Done from the start: whoever runs it steps it once, and containers that
// skip finished actions never run it at all.
bool ActionInstant::isDone() const { return true; }

void ActionInstant::step(float) { update(1); }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0 ? duration : 0;
    elapsed_ = 0;
    return true;
}

bool ActionInterval::isDone() const { return elapsed_ >= duration_; }

void ActionInterval::startWithTarget(SceneNode* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// The first step already counts its frame's time, so an action of n frames'
// length ends on its n-th step.
void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float progress = duration_ > 0 ? std::max(0.0f, std::min(1.0f, elapsed_ / duration_)) : 1.0f;
    update(progress);
}
