/*
 * Switches the target's visibility by the position of the progress within equal slices, and puts
 * the starting visibility back in stop().
 */
#include "engine/action/Blink.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

bool Blink::initWithDuration(float duration, int times) {
    if (times < 1) {
        logError("Blink: %d blinks", times);
        return false;
    }
    return IntervalActionOf::initWithDuration(duration, times);
}

Blink* Blink::clone() const { return recreate(); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    wasVisible_ = target->isVisible();
}

void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
    ActionInterval::stop();
}

void Blink::update(float progress) {
    // Each blink is hidden in its first half and shown in its second.
    const auto& [times] = arguments();
    float slice = 1.0f / static_cast<float>(times);
    // Two blinks give slices of 0.5: progress 0.1 hides, 0.3 shows. Progress 1 leaves a remainder
    // of 0, which hides, so the final state depends on stop().
    target_->setVisible(std::fmod(progress, slice) > slice / 2);
}
