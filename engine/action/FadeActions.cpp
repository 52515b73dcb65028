/*
 * Blends opacity from the value read at the start to the stored goal; FadeIn and FadeOut fix that
 * goal at 255 and 0 and reverse into each other.
 */
#include "engine/action/FadeActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

FadeTo* FadeTo::clone() const { return recreate(); }

FadeTo* FadeTo::reverse() const { return noReverse("FadeTo"); }

void FadeTo::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    const auto& [to] = arguments();
    // Rounded, since a bare cast cuts off: halfway from 0 to 255 is 127.5, set as 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(interpolate(from_, to, progress))));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}

// recreate() would make a plain FadeTo, which has no reverse.
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }
