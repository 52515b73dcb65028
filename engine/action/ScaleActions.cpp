/*
 * Interpolates the x and y scales separately. The start scales are read before plan(), since
 * ScaleBy multiplies them to get its end, while ScaleTo takes its arguments as the end.
 */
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

// The three-argument create is the inherited one; without the using declaration in the class, this
// overload would hide it.
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::clone() const { return recreate(); }

ScaleTo* ScaleTo::reverse() const { return noReverse("ScaleTo"); }

void ScaleTo::plan() { std::tie(toX_, toY_) = arguments(); }

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::clone() const { return recreate(); }

ScaleBy* ScaleBy::reverse() const {
    const auto& [factorX, factorY] = arguments();
    // A scale brought to 0 cannot be restored by any factor, and the division below would give
    // infinity.
    if (factorX == 0 || factorY == 0) return noReverse("ScaleBy to zero");
    // Factors 2 and 4 give 0.5 and 0.25, so a scale of 3 that went to 6 on x returns to 3.
    return create(duration_, 1 / factorX, 1 / factorY);
}

void ScaleBy::plan() {
    const auto& [factorX, factorY] = arguments();
    toX_ = fromX_ * factorX;
    toY_ = fromY_ * factorY;
}
