#pragma once

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class Shaker;

using BoolFunction = std::function<void(bool)>;
using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using NodeFunction = std::function<void(SceneNode*)>;

// Calls a function with a fixed bool.
class CallFuncBool : public ActionInstant {
public:
    static CallFuncBool* create(const BoolFunction& function, bool value);
    // False (logged) without a function.
    virtual bool init(const BoolFunction& function, bool value);

    CallFuncBool* clone() const override;
    // The same call: a call has no opposite.
    CallFuncBool* reverse() const override;
    void update(float progress) override;

private:
    BoolFunction function_;
    bool value_ = false;
};

// Drives any float through a getter and a setter; the start value is read
// when the action starts, not when it is made.
class FloatAction : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;

protected:
    // False (logged) without a getter or a setter.
    bool initWithFunctions(const FloatGetter& getter, const FloatSetter& setter, float duration);

    FloatGetter getter_;
    FloatSetter setter_;
    float startValue_ = 0;
    bool started_ = false;
};

// From the value at start by a fixed delta.
class FloatBy : public FloatAction {
public:
    static FloatBy* create(const FloatGetter& getter, const FloatSetter& setter, float duration, float delta);
    virtual bool init(const FloatGetter& getter, const FloatSetter& setter, float duration, float delta);

    FloatBy* clone() const override;
    FloatBy* reverse() const override;
    void update(float progress) override;

    float getDelta() const { return delta_; }

private:
    float delta_ = 0;
};

// From the value at start to a target value.
class FloatTo : public FloatAction {
public:
    static FloatTo* create(const FloatGetter& getter, const FloatSetter& setter, float duration, float endValue);
    virtual bool init(const FloatGetter& getter, const FloatSetter& setter, float duration, float endValue);

    FloatTo* clone() const override;
    // Back to the value read at the start; null (asserted) before the action
    // has started, when that value is not known yet.
    FloatTo* reverse() const override;
    void update(float progress) override;

    float getEndValue() const { return endValue_; }

private:
    float endValue_ = 0;
};

// Runs another action through its progress and calls a function with the
// target after every update, for nodes that must follow what it animates.
// Lasts as long as the inner action.
class TwinN : public ActionInterval {
public:
    static TwinN* create(FiniteTimeAction* inner, const NodeFunction& callback);
    // False (logged) without an inner action.
    virtual bool init(FiniteTimeAction* inner, const NodeFunction& callback);

    TwinN* clone() const override;
    TwinN* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    NodeFunction callback_;
};

// Two actions on one target, one after the other or side by side. It
// steps them itself (its own duration stays 0), so it runs directly on a
// node. Every member it starts is stopped once, when it is done or when the
// pair stops.
class Pair : public ActionInterval {
public:
    static constexpr int kOneAfterAnother = 0;
    static constexpr int kUntilEitherDone = 1;
    static constexpr int kUntilBothDone = 2;

    static Pair* create(Action* first, Action* second, int mode);
    // False (logged) without both actions or with a mode outside 0 to 2.
    virtual bool init(Action* first, Action* second, int mode);

    Pair* clone() const override;
    Pair* reverse() const override;
    bool isDone() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void step(float dt) override;

private:
    // Starts a member and reports whether it is already done.
    bool launch(Action* action, bool& running);
    // Steps a running member and reports whether it is done.
    bool advance(Action* action, bool& running, float dt);
    bool settle(Action* action, bool& running);

    RefPtr<Action> first_;
    RefPtr<Action> second_;
    int mode_ = kOneAfterAnother;
    bool done_ = true;
    bool firstRunning_ = false;
    bool secondRunning_ = false;
};

// Moves its target by a shaker's offsets: the target sits at its rest
// position plus the current offset, and moves others make meanwhile stay.
// Stopping it, or its end, puts the target back at rest.
class Shake : public ActionInterval {
public:
    static Shake* create(Shaker* shaker);
    // False (logged) without a shaker.
    virtual bool init(Shaker* shaker);

    // On a copy of the shaker; null when the shaker cannot be copied.
    Shake* clone() const override;
    // Null (asserted): a shake has no opposite.
    Shake* reverse() const override;
    bool isDone() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void step(float dt) override;

private:
    void moveTargetBy(const Point& offset);

    RefPtr<Shaker> shaker_;
    Point appliedOffset_;
    bool done_ = false;
};
