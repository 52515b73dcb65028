#pragma once

#include "engine/action/ActionEase.h"
#include "engine/base/CreateAutoreleased.h"

// The power curves: `rate` above 1 bends the curve harder.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 1;
};

// The making of one power curve, Self, around an action.
template <typename Self>
class EaseRateOf : public EaseRateAction {
public:
    static Self* create(ActionInterval* action, float rate) {
        return createAutoreleased<Self>([&](Self& a) { return a.initWithAction(action, rate); });
    }

protected:
    ActionEase* createAround(ActionInterval* action) const override { return create(action, rate_); }
};

// Starts slow: t^rate.
class EaseIn : public EaseRateOf<EaseIn> {
public:
    float ease(float t) const override;
};

// Ends slow: t^(1/rate).
class EaseOut : public EaseRateOf<EaseOut> {
public:
    float ease(float t) const override;
};

// Slow at both ends: the first half eases in, the second eases out.
class EaseInOut : public EaseRateOf<EaseInOut> {
public:
    float ease(float t) const override;
};

// Lands like a dropped ball: it reaches the end early and bounces three
// times, lower each time, before it comes to rest there.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;

protected:
    ActionEase* createAround(ActionInterval* action) const override;
};
