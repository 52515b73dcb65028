#include "engine/action/Blink.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

Blink* Blink::create(float duration, int times) {
    return createAutoreleased<Blink>([&](Blink& a) { return a.initWithDuration(duration, times); });
}

bool Blink::initWithDuration(float duration, int times) {
    if (times < 1) {
        logError("Blink: %d blinks", times);
        return false;
    }
    times_ = times;
    return ActionInterval::initWithDuration(duration);
}

Blink* Blink::clone() const { return create(duration_, times_); }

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
    float slice = 1.0f / static_cast<float>(times_);
    target_->setVisible(std::fmod(progress, slice) > slice / 2);
}
