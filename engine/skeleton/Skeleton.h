#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EngineObject.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

class SkeletonData;

// One posable instance of shared skeleton data. Bones and slots are indexed
// as in the data.
class Skeleton {
public:
    // Starts in the setup pose.
    explicit Skeleton(SkeletonData* data);

    SkeletonData* getData() const { return data_.get(); }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Recomputes every bone's world transform from the local values.
    void updateWorldTransform();

    // Tints the whole skeleton, multiplied with each slot's colour.
    const Color4F& getColor() const { return color_; }
    void setColor(const Color4F& color) { color_ = color; }

private:
    RefPtr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    Color4F color_;
};
