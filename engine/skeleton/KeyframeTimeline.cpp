/*
 * Works out an animated property's values at a time by finding the two keys around it and blending
 * them along the earlier key's curve. The search is binary, so keys must be in time order.
 */
#include "engine/skeleton/KeyframeTimeline.h"

#include <algorithm>

KeyframeTimeline::KeyframeTimeline(Property property, int target, std::vector<Keyframe> keys)
    : property_(property), target_(target), keys_(std::move(keys)) {}

int KeyframeTimeline::valueCount(Property property) {
    switch (property) {
        case Property::Rotate: return 1;
        case Property::Translate:
        case Property::Scale: return 2;
        case Property::Color: return 4;
    }
    return 0;
}

// Maps progress 0 to 1 onto the curve. Stepped stays at 0, so the value jumps only when the next
// key is reached.
float KeyframeTimeline::applyCurve(CurveType curve, float t) {
    switch (curve) {
        case CurveType::Linear: return t;
        case CurveType::Stepped: return 0;
        case CurveType::EaseIn: return t * t;
        case CurveType::EaseOut: return 1 - (1 - t) * (1 - t);
        case CurveType::EaseInOut: return t * t * (3 - 2 * t);
    }
    return t;
}

void KeyframeTimeline::evaluate(float time, float out[Keyframe::kMaxValues]) const {
    int count = valueCount(property_);
    // Without keys `out` is left as the caller filled it.
    if (keys_.empty()) return;
    // The first key later than `time`; the one before it is in force.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    if (next == keys_.begin() || next == keys_.end()) {
        const Keyframe& held = next == keys_.begin() ? keys_.front() : keys_.back();
        std::copy(held.values, held.values + count, out);
        return;
    }
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    // The search gives from.time <= time < to.time, so the divisor is above 0. Between 10 at 1 s
    // and 20 at 3 s, time 2 is halfway; EaseIn makes that 0.25 and the value 12.5.
    float progress = applyCurve(from.curve, (time - from.time) / (to.time - from.time));
    for (int i = 0; i < count; ++i) out[i] = from.values[i] + (to.values[i] - from.values[i]) * progress;
}
