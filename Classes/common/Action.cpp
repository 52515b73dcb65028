/*
 * Supplies actions that run on scene nodes: calling a function, driving a float through accessors,
 * wrapping or pairing other actions, and moving a node by a shaker's offsets. Each create passes
 * its arguments to an init that refuses missing ones. A start then captures what the run depends
 * on (start value, target, member states), and update or step works from that, so starting has to
 * come before any progress. Copies are built through create from the stored configuration, so they
 * begin unstarted.
 */
#include "common/Action.h"

#include "common/GameAssert.h"
#include "common/Shaker.h"
#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

namespace {
const char* const kSource = GAME_SOURCE("common/Action");
}  // namespace

// CallFuncBool ----------------------------------------------------------------

CallFuncBool* CallFuncBool::create(const BoolFunction& function, bool value) {
    return createAutoreleased<CallFuncBool>([&](CallFuncBool& a) { return a.init(function, value); });
}

bool CallFuncBool::init(const BoolFunction& function, bool value) {
    if (!GAME_ASSERT(function, "CallFuncBool needs a function", kSource)) return false;
    function_ = function;
    value_ = value;
    return true;
}

CallFuncBool* CallFuncBool::clone() const { return create(function_, value_); }

CallFuncBool* CallFuncBool::reverse() const { return clone(); }

// The progress is ignored and nothing records that the call was made, so each update calls the
// function again.
void CallFuncBool::update(float) { function_(value_); }

// FloatAction -----------------------------------------------------------------

bool FloatAction::initWithFunctions(const FloatGetter& getter, const FloatSetter& setter, float duration) {
    if (!GAME_ASSERT(getter && setter, "A float action needs a getter and a setter", kSource)) return false;
    if (!initWithDuration(duration)) return false;
    getter_ = getter;
    setter_ = setter;
    startValue_ = 0;
    started_ = false;
    return true;
}

// The getter is read again on every start, so a second run begins from the value the float has by
// then.
void FloatAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    startValue_ = getter_();
    started_ = true;
}

// FloatBy ---------------------------------------------------------------------

FloatBy* FloatBy::create(const FloatGetter& getter, const FloatSetter& setter, float duration, float delta) {
    return createAutoreleased<FloatBy>([&](FloatBy& a) { return a.init(getter, setter, duration, delta); });
}

bool FloatBy::init(const FloatGetter& getter, const FloatSetter& setter, float duration, float delta) {
    if (!initWithFunctions(getter, setter, duration)) return false;
    delta_ = delta;
    return true;
}

// Only the delta is copied, not the start value: a copy of a finished +5 run adds another 5 when
// it runs.
FloatBy* FloatBy::clone() const { return create(getter_, setter_, duration_, delta_); }

// The opposite delta is applied to the value at the reverse's own start. After a run from 10 to 15
// it returns to 10, but if the float has since become 20 it ends at 15.
FloatBy* FloatBy::reverse() const { return create(getter_, setter_, duration_, -delta_); }

void FloatBy::update(float progress) { setter_(startValue_ + delta_ * progress); }

// FloatTo ---------------------------------------------------------------------

FloatTo* FloatTo::create(const FloatGetter& getter, const FloatSetter& setter, float duration, float endValue) {
    return createAutoreleased<FloatTo>([&](FloatTo& a) { return a.init(getter, setter, duration, endValue); });
}

bool FloatTo::init(const FloatGetter& getter, const FloatSetter& setter, float duration, float endValue) {
    if (!initWithFunctions(getter, setter, duration)) return false;
    endValue_ = endValue;
    return true;
}

FloatTo* FloatTo::clone() const { return create(getter_, setter_, duration_, endValue_); }

FloatTo* FloatTo::reverse() const {
    // Before the first start startValue_ is still 0 from init, and a reverse built from it would
    // drive the float to 0.
    if (!started_) {
        // A fixed line, so the logged text stays the same when this file changes.
        checkAssert(false, "reverse() not be supported in FloatTo!", kSource, "reverse", 152);
        return nullptr;
    }
    // Only the end is fixed here; the reverse reads its own start value when it starts.
    return create(getter_, setter_, duration_, startValue_);
}

void FloatTo::update(float progress) { setter_(interpolate(startValue_, endValue_, progress)); }

// TwinN -----------------------------------------------------------------------

TwinN* TwinN::create(FiniteTimeAction* inner, const NodeFunction& callback) {
    return createAutoreleased<TwinN>([&](TwinN& a) { return a.init(inner, callback); });
}

bool TwinN::init(FiniteTimeAction* inner, const NodeFunction& callback) {
    if (!GAME_ASSERT(inner, "TwinN needs an inner action", kSource)) return false;
    // With equal durations the one progress value means the same moment for the wrapper and the
    // inner action.
    if (!initWithDuration(inner->getDuration())) return false;
    inner_ = inner;
    callback_ = callback;
    return true;
}

TwinN* TwinN::clone() const { return create(inner_->clone(), callback_); }

TwinN* TwinN::reverse() const {
    // An inner action may have no reverse, such as a FloatTo that has not started; null is then
    // passed on without calling create.
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, callback_) : nullptr;
}

void TwinN::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started but not stepped afterwards: only update is forwarded, so it has
    // to do its work in update.
    inner_->startWithTarget(target);
}

void TwinN::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void TwinN::update(float progress) {
    // The inner action goes first so that the callback sees the node as this update leaves it.
    inner_->update(progress);
    if (callback_) callback_(target_);
}

// Pair ------------------------------------------------------------------------

Pair* Pair::create(Action* first, Action* second, int mode) {
    return createAutoreleased<Pair>([&](Pair& a) { return a.init(first, second, mode); });
}

bool Pair::init(Action* first, Action* second, int mode) {
    // Fixed lines, so the logged texts stay the same when this file changes.
    checkAssert(!first_, "E8787987876", kSource, "init", 390);
    checkAssert(!second_, "E8787987877", kSource, "init", 391);
    // Checked ahead of the test below so that a bad mode is logged even when an action is missing
    // too. The two checks above only report members that are already set; their results do not
    // make init fail.
    bool knownMode = checkAssert(mode >= kOneAfterAnother && mode <= kUntilBothDone, "E8989098909", kSource,
                                 "init", 392);
    if (!GAME_ASSERT(first && second, "Pair needs two actions", kSource) || !knownMode) return false;
    first_ = first;
    second_ = second;
    mode_ = mode;
    done_ = false;
    return true;
}

Pair* Pair::clone() const { return create(first_->clone(), second_->clone(), mode_); }

// The members swap places as well as being reversed: A then B is undone by B reversed, then A
// reversed. If either has no reverse, neither has the pair.
Pair* Pair::reverse() const {
    Action* second = second_->reverse();
    Action* first = first_->reverse();
    return first && second ? create(second, first, mode_) : nullptr;
}

bool Pair::isDone() const { return done_; }

// Clearing the flag together with the stop is what keeps Pair::stop from stopping the same member
// a second time.
bool Pair::settle(Action* action, bool& running) {
    if (!action->isDone()) return false;
    action->stop();
    running = false;
    return true;
}

// Uses target_, so the base class start has to run first. The flag is set before settle, which
// clears it again for a member that is already over.
bool Pair::launch(Action* action, bool& running) {
    action->startWithTarget(target_);
    running = true;
    // An action over as soon as it starts (zero length) still gets its one
    // step, so its effect is not lost.
    if (action->isDone()) action->step(0);
    return settle(action, running);
}

bool Pair::advance(Action* action, bool& running, float dt) {
    // A member that no longer runs counts as done, which is how kUntilBothDone remembers the
    // earlier one: with lengths 1 and 3, the first keeps reporting true from time 1 until the
    // second ends at 3.
    if (!running) return true;
    action->step(dt);
    return settle(action, running);
}

void Pair::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    firstRunning_ = false;
    secondRunning_ = false;
    bool firstDone = launch(first_.get(), firstRunning_);
    if (mode_ == kOneAfterAnother) {
        // The && holds the second back until the first is done. If both are over at once, the
        // whole pair is done within this call.
        done_ = firstDone && launch(second_.get(), secondRunning_);
        return;
    }
    // Launched into a variable of its own so that the second starts even if the first is already
    // done; inside the expression below it could be skipped.
    bool secondDone = launch(second_.get(), secondRunning_);
    done_ = mode_ == kUntilEitherDone ? firstDone || secondDone : firstDone && secondDone;
}

void Pair::step(float dt) {
    if (done_) return;
    if (mode_ == kOneAfterAnother) {
        // The second starts in the frame the first ends and steps from the next.
        if (firstRunning_) {
            // Time left over in this frame is not handed on: if the first needs 0.01 more and dt
            // is 0.03, the second still begins at 0.
            if (advance(first_.get(), firstRunning_, dt)) done_ = launch(second_.get(), secondRunning_);
            return;
        }
        done_ = advance(second_.get(), secondRunning_, dt);
        return;
    }
    bool firstDone = advance(first_.get(), firstRunning_, dt);
    bool secondDone = advance(second_.get(), secondRunning_, dt);
    // With kUntilEitherDone the slower member is still flagged as running here; it is stopped when
    // the pair's own stop is called.
    done_ = mode_ == kUntilEitherDone ? firstDone || secondDone : firstDone && secondDone;
}

void Pair::stop() {
    if (firstRunning_) first_->stop();
    if (secondRunning_) second_->stop();
    firstRunning_ = false;
    secondRunning_ = false;
    // Makes later steps return at once until the pair is started again.
    done_ = true;
    ActionInterval::stop();
}

// Shake -----------------------------------------------------------------------

Shake* Shake::create(Shaker* shaker) {
    return createAutoreleased<Shake>([&](Shake& a) { return a.init(shaker); });
}

bool Shake::init(Shaker* shaker) {
    if (!GAME_ASSERT(shaker, "Shake needs a shaker", kSource)) return false;
    shaker_ = shaker;
    appliedOffset_ = Point::kZero;
    done_ = false;
    return true;
}

Shake* Shake::clone() const {
    Shaker* copy = shaker_->clone();
    return copy ? create(copy) : nullptr;
}

Shake* Shake::reverse() const {
    // A fixed line, so the logged text stays the same when this file changes.
    checkAssert(false, "reverse() not be supported!", kSource, "reverse", 201);
    return nullptr;
}

bool Shake::isDone() const { return done_; }

void Shake::moveTargetBy(const Point& offset) { target_->setPosition(target_->getPosition() + offset); }

void Shake::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    // A restart without a stop in between finds the node still displaced. Taking the old offset
    // off first keeps it from becoming part of the rest position.
    if (appliedOffset_ != Point::kZero) {
        moveTargetBy(-appliedOffset_);
        appliedOffset_ = Point::kZero;
    }
    done_ = false;
    shaker_->play();
}

void Shake::step(float dt) {
    if (done_ || !target_) return;
    done_ = shaker_->update(dt);
    Point offset = shaker_->getDeltaPosition();
    // Only the change since the last step is applied. Going from offset 3 to 5 moves the node by
    // 2, so a move of 10 made by something else in between is kept. The final step applies its
    // offset too, because done_ is tested only on entry.
    moveTargetBy(offset - appliedOffset_);
    appliedOffset_ = offset;
}

// Also after a natural end, in case the shaker finished away from zero.
void Shake::stop() {
    if (!done_) shaker_->stop(true);
    if (target_) moveTargetBy(-appliedOffset_);
    // With the applied offset back at zero, a second stop moves nothing.
    appliedOffset_ = Point::kZero;
    done_ = true;
    ActionInterval::stop();
}
