#pragma once

#include <functional>

#include "engine/action/Action.h"

// Calls a function. A call has no opposite, so the reverse makes the same
// call, which keeps a reversed sequence making its calls.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool initWithFunction(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float progress) override;

private:
    std::function<void()> function_;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(SceneNode*)> function);
    bool initWithFunction(std::function<void(SceneNode*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float progress) override;

private:
    std::function<void(SceneNode*)> function_;
};
