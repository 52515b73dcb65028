#pragma once

#include "engine/action/ActionEase.h"

// The power curves: `rate` above 1 bends the curve harder.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 1;
};

// Starts slow: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    ActionEase* createAround(ActionInterval* action) const override;
};

// Ends slow: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    ActionEase* createAround(ActionInterval* action) const override;
};

// Slow at both ends: the first half eases in, the second eases out.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    ActionEase* createAround(ActionInterval* action) const override;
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
