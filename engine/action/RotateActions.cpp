/*
 * Interpolates the target's rotation between two angles fixed at the start. The current angle is
 * read before plan() because both plans work from it: RotateBy adds its degrees, and RotateTo
 * shifts the start by whole turns.
 */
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

RotateBy* RotateBy::clone() const { return recreate(); }

RotateBy* RotateBy::reverse() const {
    const auto& [degrees] = arguments();
    return create(duration_, -degrees);
}

void RotateBy::plan() {
    const auto& [degrees] = arguments();
    to_ = from_ + degrees;
}

RotateTo* RotateTo::clone() const { return recreate(); }

RotateTo* RotateTo::reverse() const { return noReverse("RotateTo"); }

void RotateTo::plan() {
    const auto& [degrees] = arguments();
    // From 350 to 10 the difference is -340 and the remainder 20, so from_ becomes -10 and the
    // target turns 20 degrees forward instead of 340 back.
    float turn = std::remainder(degrees - from_, 360.0f);  // in [-180, 180]
    // Start from the turn of the current angle nearest to the end, which
    // looks the same on screen.
    to_ = degrees;
    from_ = degrees - turn;
}
