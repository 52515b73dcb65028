#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/KeyframeTimeline.h"

class Skeleton;

// A named set of timelines. Keyed values are relative to the setup pose:
// angles and positions are added to it, scales multiply it.
class Animation {
public:
    Animation(std::string name, float duration, std::vector<KeyframeTimeline> keyframes,
              std::vector<AttachmentTimeline> attachments);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }

    // Poses what the animation keys at `time` seconds; the rest of the
    // skeleton is left as it is.
    void apply(Skeleton& skeleton, float time) const;

private:
    std::string name_;
    float duration_;
    std::vector<KeyframeTimeline> keyframes_;
    std::vector<AttachmentTimeline> attachments_;
};
