#pragma once

#include "engine/action/Action.h"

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

class ScaleTo : public ScaleAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    // Null: the start is not known before the action runs.
    ScaleTo* reverse() const override;

protected:
    void plan() override;

private:
    float endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleAction {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // The inverse factors; null for a factor of 0.
    ScaleBy* reverse() const override;

protected:
    void plan() override;

private:
    float factorX_ = 1, factorY_ = 1;
};
