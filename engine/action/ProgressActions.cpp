/*
 * Moves a progress timer's percentage over the action's duration. Starting casts the target and
 * reads its percentage, then plan() settles the end values, and each update interpolates between
 * them.
 */
#include "engine/action/ProgressActions.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/ProgressTimer.h"

void ProgressAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) {
        logError("Progress action on a node that is no ProgressTimer");
        return;
    }
    // Read before plan(), because ProgressTo keeps this value as its start while ProgressFromTo
    // overwrites it.
    from_ = timer_->getPercentage();
    plan();
}

void ProgressAction::update(float progress) {
    if (timer_) timer_->setPercentage(interpolate(from_, to_, progress));
}

ProgressTo* ProgressTo::clone() const { return recreate(); }

ProgressTo* ProgressTo::reverse() const { return noReverse("ProgressTo"); }

void ProgressTo::plan() { std::tie(to_) = arguments(); }

ProgressFromTo* ProgressFromTo::clone() const { return recreate(); }

ProgressFromTo* ProgressFromTo::reverse() const {
    const auto& [start, end] = arguments();
    // An action from 20 to 80 comes back as one from 80 to 20.
    return create(duration_, end, start);
}

void ProgressFromTo::plan() { std::tie(from_, to_) = arguments(); }
