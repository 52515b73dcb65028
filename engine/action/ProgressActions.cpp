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
    from_ = timer_->getPercentage();
    plan();
}

void ProgressAction::update(float progress) {
    if (timer_) timer_->setPercentage(interpolate(from_, to_, progress));
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>([&](ProgressTo& a) { return a.initWithDuration(duration, percentage); });
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    end_ = percentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, end_); }

ProgressTo* ProgressTo::reverse() const { return noReverse("ProgressTo"); }

void ProgressTo::plan() { to_ = end_; }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(
        [&](ProgressFromTo& a) { return a.initWithDuration(duration, fromPercentage, toPercentage); });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    start_ = fromPercentage;
    end_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, start_, end_); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, end_, start_); }

void ProgressFromTo::plan() {
    from_ = start_;
    to_ = end_;
}
