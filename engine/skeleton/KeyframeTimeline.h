#pragma once

#include <vector>

// How a key's value moves towards the next key's.
enum class CurveType { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

struct Keyframe {
    static constexpr int kMaxValues = 4;

    float time = 0;
    float values[kMaxValues] = {};
    CurveType curve = CurveType::Linear;
};

// Keys of one animated property of one bone or slot, in time order.
class KeyframeTimeline {
public:
    enum class Property { Rotate, Translate, Scale, Color };

    KeyframeTimeline(Property property, int target, std::vector<Keyframe> keys);

    Property getProperty() const { return property_; }
    // A bone index for the bone properties, a slot index for Color.
    int getTarget() const { return target_; }
    float getEndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    static int valueCount(Property property);

    // The first key's values before it and the last key's after it.
    void evaluate(float time, float out[Keyframe::kMaxValues]) const;

    static float applyCurve(CurveType curve, float progress);

private:
    Property property_;
    int target_;
    std::vector<Keyframe> keys_;
};
