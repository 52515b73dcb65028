/*
 * Hands the inner action a progress bent by ease(), and passes start and stop on so that both run
 * on one target together.
 */
#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("Ease: null action");
        return false;
    }
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase* ActionEase::clone() const {
    ActionEase* copy = createAround(inner_->clone());
    if (copy) copy->backwards_ = backwards_;
    return copy;
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    ActionEase* copy = reversed ? createAround(reversed) : nullptr;
    // Flipped, not set, so the reverse of a reverse plays the curve forwards again.
    if (copy) copy->backwards_ = !backwards_;
    return copy;
}

void ActionEase::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // Backwards turns the curve about its middle: with t squared, progress 0.25 gives 1 - 0.75 *
    // 0.75 = 0.4375 instead of 0.0625.
    inner_->update(backwards_ ? 1 - ease(1 - progress) : ease(progress));
}
