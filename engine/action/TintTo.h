#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"
#include "engine/base/Color.h"

// Changes its target's colour from its colour at the start to the given
// colour.
class TintTo : public IntervalActionOf<TintTo, ActionInterval, const Color3B&> {
public:
    TintTo* clone() const override;
    // Null: the start is not known before the action runs.
    TintTo* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

private:
    Color3B from_;
};
