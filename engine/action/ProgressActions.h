#pragma once

#include "engine/action/Action.h"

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

// From the timer's percentage at the start to `percentage`.
class ProgressTo : public ProgressAction {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    ProgressTo* clone() const override;
    // Null: the start is not known before the action runs.
    ProgressTo* reverse() const override;

protected:
    void plan() override;

private:
    float end_ = 0;
};

class ProgressFromTo : public ProgressAction {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    void plan() override;

private:
    float start_ = 0;
    float end_ = 0;
};
