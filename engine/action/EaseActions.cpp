/*
 * Supplies the curves that ActionEase applies to progress: three powers of t shaped by a rate, and
 * a fixed bounce.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

#include "engine/action/ActionHelpers.h"

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Written as a negation so that NaN is refused too; a rate of zero would make EaseOut divide
    // by zero.
    if (!(rate > 0)) {
        logError("Ease: rate %g", static_cast<double>(rate));
        return false;
    }
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

float EaseInOut::ease(float t) const {
    float twice = t * 2;
    // At rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875; both halves meet at 0.5.
    if (twice < 1) return 0.5f * std::pow(twice, rate_);
    return 1 - 0.5f * std::pow(2 - twice, rate_);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>([&](EaseBounceOut& a) { return a.initWithAction(action); });
}

float EaseBounceOut::ease(float t) const {
    // Four parabolas of one curvature: the fall, then three bounces that
    // drop back to 3/4, 15/16 and 63/64 of the way.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        // Centres t on the bounce's lowest point, 0.75; half a unit of 1/2.75 to either side adds
        // 0.25 and so reaches 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

ActionEase* EaseBounceOut::createAround(ActionInterval* action) const { return create(action); }
