#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"
#include "engine/base/Geometry.h"

// Moves its target from where it stands at the start to an end point. Moves
// made to the node by others meanwhile are kept and added on, so two moves
// running on one node add up: a node sent on further while it still moves
// ends at the sum of both moves.
class MoveAction : public ActionInterval {
public:
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

protected:
    // Sets to_, with from_ already set to the target's position.
    virtual void plan() = 0;
    // Where the path is at `progress`, before the moves made by others.
    virtual Point pathAt(float progress) const;

    Point from_;
    Point to_;

private:
    Point drift_;    // moved by others since the start
    Point lastSet_;  // where this action last put the target
};

// By the given distance.
class MoveBy : public IntervalActionOf<MoveBy, MoveAction, const Point&> {
public:
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    void plan() override;
};

// To the given position.
class MoveTo : public IntervalActionOf<MoveTo, MoveAction, const Point&> {
public:
    MoveTo* clone() const override;
    // Null: the start is not known before the action runs.
    MoveTo* reverse() const override;

protected:
    void plan() override;
};
