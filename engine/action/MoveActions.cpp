/*
 * Sets the target's position from a planned path plus whatever others have moved it since the last
 * update.
 */
#include "engine/action/MoveActions.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

void MoveAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
    // Must follow the line above, because a plan may work out the end from from_.
    plan();
    drift_ = Point::kZero;
    lastSet_ = from_;
}

void MoveAction::update(float progress) {
    // If this action last set x to 10 and it is now 13, drift grows by 3; a path value of 12 then
    // puts the target at 15.
    drift_ += target_->getPosition() - lastSet_;
    lastSet_ = pathAt(progress) + drift_;
    target_->setPosition(lastSet_);
}

Point MoveAction::pathAt(float progress) const { return interpolate(from_, to_, progress); }

MoveBy* MoveBy::clone() const { return recreate(); }

MoveBy* MoveBy::reverse() const {
    const auto& [delta] = arguments();
    return create(duration_, -delta);
}

void MoveBy::plan() {
    const auto& [delta] = arguments();
    to_ = from_ + delta;
}

MoveTo* MoveTo::clone() const { return recreate(); }

MoveTo* MoveTo::reverse() const { return noReverse("MoveTo"); }

void MoveTo::plan() { std::tie(to_) = arguments(); }
