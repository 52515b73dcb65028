/*
 * Poses a skeleton for one moment by evaluating each timeline and writing the result into the live
 * bones and slots. Bone values are worked out from the setup pose and not from the current one, so
 * applying the same time twice gives the same pose. Timelines run in stored order, so a later one
 * for the same target and property wins.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

Animation::Animation(std::string name, float duration, std::vector<KeyframeTimeline> keyframes,
                     std::vector<AttachmentTimeline> attachments)
    : name_(std::move(name)),
      duration_(duration),
      keyframes_(std::move(keyframes)),
      attachments_(std::move(attachments)) {}

void Animation::apply(Skeleton& skeleton, float time) const {
    const std::vector<BoneData>& setup = skeleton.getData()->getBones();
    std::vector<Bone>& bones = skeleton.getBones();
    std::vector<Slot>& slots = skeleton.getSlots();
    float values[Keyframe::kMaxValues];
    for (const KeyframeTimeline& timeline : keyframes_) {
        timeline.evaluate(time, values);
        // The target indexes bones or slots depending on the property and is not range-checked;
        // the setup and live bones must share one order.
        std::size_t target = static_cast<std::size_t>(timeline.getTarget());
        switch (timeline.getProperty()) {
            case KeyframeTimeline::Property::Rotate:
                bones[target].rotation = setup[target].rotation + values[0];
                break;
            case KeyframeTimeline::Property::Translate:
                bones[target].x = setup[target].x + values[0];
                bones[target].y = setup[target].y + values[1];
                break;
            case KeyframeTimeline::Property::Scale:
                // A setup scale of 0.5 keyed with 2 gives 1, and a key of 1 keeps the setup scale.
                bones[target].scaleX = setup[target].scaleX * values[0];
                bones[target].scaleY = setup[target].scaleY * values[1];
                break;
            case KeyframeTimeline::Property::Color:
                // The keyed colour replaces the slot's colour outright; the setup pose plays no
                // part.
                slots[target].color = Color4F(values[0], values[1], values[2], values[3]);
                break;
        }
    }
    for (const AttachmentTimeline& timeline : attachments_) {
        int attachment = -1;
        // When the timeline gives no answer for this time, the slot keeps its attachment.
        if (timeline.attachmentAt(time, attachment))
            slots[static_cast<std::size_t>(timeline.getSlot())].attachment = attachment;
    }
}
