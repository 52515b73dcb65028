#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

class ProgressTimer;

// Drives the percentage (0..100) of a ProgressTimer; on any other node it
// logs once at the start and does nothing.
class ProgressAction : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

protected:
    // Sets to_ (and from_, where the action names its start), with from_
    // already read from the timer.
    virtual void plan() = 0;

    float from_ = 0;
    float to_ = 0;

private:
    ProgressTimer* timer_ = nullptr;
};

// From the timer's percentage at the start to the given percentage.
class ProgressTo : public IntervalActionOf<ProgressTo, ProgressAction, float> {
public:
    ProgressTo* clone() const override;
    // Null: the start is not known before the action runs.
    ProgressTo* reverse() const override;

protected:
    void plan() override;
};

// From the first percentage given to the second.
class ProgressFromTo : public IntervalActionOf<ProgressFromTo, ProgressAction, float, float> {
public:
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    void plan() override;
};
