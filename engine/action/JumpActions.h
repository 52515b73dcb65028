#pragma once

#include "engine/action/MoveActions.h"

// A move with `jumps` parabolic hops of `height` points on the way.
class JumpAction : public MoveAction {
protected:
    bool initWithDuration(float duration, float height, int jumps);
    Point pathAt(float progress) const override;

    float height_ = 0;
    int jumps_ = 1;
};

class JumpBy : public JumpAction {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    bool initWithDuration(float duration, const Point& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    void plan() override;

private:
    Point delta_;
};

class JumpTo : public JumpAction {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    bool initWithDuration(float duration, const Point& position, float height, int jumps);
    JumpTo* clone() const override;
    // Null: the start is not known before the action runs.
    JumpTo* reverse() const override;

protected:
    void plan() override;

private:
    Point end_;
};
