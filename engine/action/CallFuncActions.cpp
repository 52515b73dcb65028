/*
 * Wraps a callable as an instant action: init refuses an empty one, clone copies it into a new
 * action, and update calls it. The two classes differ in whether the function is given the target.
 */
#include "engine/action/CallFuncActions.h"

#include <utility>

#include "engine/action/ActionHelpers.h"

CallFunc* CallFunc::create(std::function<void()> function) {
    // The capture is by reference, so the move empties this parameter; the lambda is good for one
    // run.
    return createAutoreleased<CallFunc>([&](CallFunc& a) { return a.initWithFunction(std::move(function)); });
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    // Calling an empty std::function throws, so it is refused here and update can call without a
    // check.
    if (!function) {
        logError("CallFunc: no function");
        return false;
    }
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) { function_(); }

CallFuncN* CallFuncN::create(std::function<void(SceneNode*)> function) {
    return createAutoreleased<CallFuncN>([&](CallFuncN& a) { return a.initWithFunction(std::move(function)); });
}

bool CallFuncN::initWithFunction(std::function<void(SceneNode*)> function) {
    if (!function) {
        logError("CallFuncN: no function");
        return false;
    }
    function_ = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) { function_(target_); }
