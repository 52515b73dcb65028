/*
 * Plays one inner action several times within a single interval. Update turns progress into a
 * number of runs, finishes each run that has been passed and then places the current one.
 * completed_ counts the finished runs and also tells stop whether the inner action is still
 * started.
 */
#include "engine/action/Repeat.h"

#include <algorithm>

#include "engine/action/ActionHelpers.h"

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    return createAutoreleased<Repeat>([&](Repeat& a) { return a.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, int times) {
    if (!action || times < 1) {
        logError("Repeat: %s", action ? "fewer than one run" : "null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

void Repeat::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last run update has already stopped inner_, so it must not be stopped a second
    // time.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    float runs = progress * static_cast<float>(times_);  // 2.5: two runs done, the third half-way
    // One long frame can pass several runs: with 4 runs, going from progress 0.2 to 0.8 gives 3.2,
    // so three runs finish here and the fourth is placed at 0.2 below.
    while (completed_ < times_ && runs >= static_cast<float>(completed_ + 1)) {
        inner_->update(1);
        if (!target_) return;  // the run stopped this action
        inner_->stop();
        if (++completed_ < times_) inner_->startWithTarget(target_);
    }
    // Progress that falls back behind a finished run would give a negative value; the clamp holds
    // the current run at its start.
    if (completed_ < times_) inner_->update(std::max(0.0f, runs - static_cast<float>(completed_)));
}
