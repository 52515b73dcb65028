#pragma once

#include "engine/action/IntervalActionOf.h"
#include "engine/action/MoveActions.h"

// A move with `jumps` parabolic hops of `height` points on the way.
class JumpAction : public MoveAction {
protected:
    bool initWithArguments(float duration, const Point&, float height, int jumps);
    Point pathAt(float progress) const override;

    float height_ = 0;
    int jumps_ = 1;
};

// By the given distance, with the given height and number of hops.
class JumpBy : public IntervalActionOf<JumpBy, JumpAction, const Point&, float, int> {
public:
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    void plan() override;
};

// To the given position, with the given height and number of hops.
class JumpTo : public IntervalActionOf<JumpTo, JumpAction, const Point&, float, int> {
public:
    JumpTo* clone() const override;
    // Null: the start is not known before the action runs.
    JumpTo* reverse() const override;

protected:
    void plan() override;
};
