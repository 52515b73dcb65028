#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

// Turns its target (degrees, clockwise positive) from a start angle to an
// end angle.
class RotateAction : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

protected:
    // Sets to_, and may restate from_, which holds the target's angle.
    virtual void plan() = 0;

    float from_ = 0;
    float to_ = 0;
};

// Turns by the given angle.
class RotateBy : public IntervalActionOf<RotateBy, RotateAction, float> {
public:
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    void plan() override;
};

// Turns the short way round and ends on the given angle exactly.
class RotateTo : public IntervalActionOf<RotateTo, RotateAction, float> {
public:
    RotateTo* clone() const override;
    // Null: the start is not known before the action runs.
    RotateTo* reverse() const override;

protected:
    void plan() override;
};
