#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"

// Changes its target's colour from its colour at the start to `color`.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);
    TintTo* clone() const override;
    // Null: the start is not known before the action runs.
    TintTo* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

private:
    Color3B from_;
    Color3B to_;
};
