#include "engine/action/ScaleActions.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

void ScaleAction::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
    plan();
}

void ScaleAction::update(float progress) {
    target_->setScale(interpolate(fromX_, toX_, progress), interpolate(fromY_, toY_, progress));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>([&](ScaleTo& a) { return a.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleTo* ScaleTo::reverse() const { return noReverse("ScaleTo"); }

void ScaleTo::plan() {
    toX_ = endX_;
    toY_ = endY_;
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>([&](ScaleBy& a) { return a.initWithDuration(duration, factorX, factorY); });
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ActionInterval::initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return noReverse("ScaleBy to zero");
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

void ScaleBy::plan() {
    toX_ = fromX_ * factorX_;
    toY_ = fromY_ * factorY_;
}
