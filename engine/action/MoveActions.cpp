#include "engine/action/MoveActions.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

void MoveAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
    plan();
    drift_ = Point::ZERO;
    lastSet_ = from_;
}

void MoveAction::update(float progress) {
    drift_ += target_->getPosition() - lastSet_;
    lastSet_ = pathAt(progress) + drift_;
    target_->setPosition(lastSet_);
}

Point MoveAction::pathAt(float progress) const { return interpolate(from_, to_, progress); }

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased<MoveBy>([&](MoveBy& a) { return a.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::plan() { to_ = from_ + delta_; }

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>([&](MoveTo& a) { return a.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveTo* MoveTo::reverse() const { return noReverse("MoveTo"); }

void MoveTo::plan() { to_ = end_; }
