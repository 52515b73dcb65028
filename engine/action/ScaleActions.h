#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

// Scales its target from its scale at the start to an end scale.
class ScaleAction : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

protected:
    // Sets toX_ and toY_, with fromX_ and fromY_ already read from the target.
    virtual void plan() = 0;

    float fromX_ = 1, fromY_ = 1;
    float toX_ = 1, toY_ = 1;
};

// To the given scales, one for both axes or x and y.
class ScaleTo : public IntervalActionOf<ScaleTo, ScaleAction, float, float> {
public:
    using IntervalActionOf::create;
    static ScaleTo* create(float duration, float scale);
    ScaleTo* clone() const override;
    // Null: the start is not known before the action runs.
    ScaleTo* reverse() const override;

protected:
    void plan() override;
};

// By the given factors, one for both axes or x and y.
class ScaleBy : public IntervalActionOf<ScaleBy, ScaleAction, float, float> {
public:
    using IntervalActionOf::create;
    static ScaleBy* create(float duration, float factor);
    ScaleBy* clone() const override;
    // The inverse factors; null for a factor of 0.
    ScaleBy* reverse() const override;

protected:
    void plan() override;
};
