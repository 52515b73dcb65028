#include "engine/action/RepeatForever.h"

#include "engine/action/ActionHelpers.h"

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>([&](RepeatForever& a) { return a.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("RepeatForever: null action");
        return false;
    }
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

bool RepeatForever::isDone() const { return false; }

void RepeatForever::startWithTarget(SceneNode* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The time a run overshoots its end goes to the next run, so the rhythm
    // does not drift with the frame length. A zero-length run goes once a
    // frame.
    while (target_ && inner_->isDone()) {
        float overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (overshoot <= 0 || inner_->getDuration() <= 0) break;
        inner_->step(overshoot);
    }
}
