#include "engine/action/FadeActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>([&](FadeTo& a) { return a.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

FadeTo* FadeTo::reverse() const { return noReverse("FadeTo"); }

void FadeTo::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(interpolate(from_, to_, progress))));
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }
