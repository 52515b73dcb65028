#pragma once

#include "engine/action/Action.h"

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

class RotateBy : public RotateAction {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    void plan() override;

private:
    float degrees_ = 0;
};

// Turns the short way round and ends on the given angle exactly.
class RotateTo : public RotateAction {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    RotateTo* clone() const override;
    // Null: the start is not known before the action runs.
    RotateTo* reverse() const override;

protected:
    void plan() override;

private:
    float degrees_ = 0;
};
