#include "engine/action/RotateActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

void RotateAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getRotation();
    plan();
}

void RotateAction::update(float progress) { target_->setRotation(interpolate(from_, to_, progress)); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>([&](RotateBy& a) { return a.initWithDuration(duration, degrees); });
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    degrees_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, degrees_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -degrees_); }

void RotateBy::plan() { to_ = from_ + degrees_; }

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>([&](RotateTo& a) { return a.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    degrees_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, degrees_); }

RotateTo* RotateTo::reverse() const { return noReverse("RotateTo"); }

void RotateTo::plan() {
    float turn = std::remainder(degrees_ - from_, 360.0f);  // in [-180, 180]
    // Start from the turn of the current angle nearest to the end, which
    // looks the same on screen.
    to_ = degrees_;
    from_ = degrees_ - turn;
}
