#pragma once

#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SlotData.h"

// Bones, slots, attachments and animations of a skeleton file, with the
// atlas they draw from. Read-only once loaded, so any number of skeletons
// and nodes share one.
class SkeletonData : public EngineObject {
public:
    // Autoreleased, or null with a logged error when a file is missing or
    // bad. Lengths are multiplied by `scale` (0 stands for 1).
    static SkeletonData* createFromFiles(const std::string& jsonFile, const std::string& atlasFile,
                                         float scale = 1);
    static SkeletonData* createFromText(const std::string& json, const std::string& atlasText, float scale = 1);

    const std::vector<BoneData>& getBones() const { return bones_; }
    // Bone indices with every parent before its children.
    const std::vector<int>& getBoneUpdateOrder() const { return boneUpdateOrder_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<RegionAttachment>& getAttachments() const { return attachments_; }
    const std::vector<Animation>& getAnimations() const { return animations_; }
    Atlas* getAtlas() const { return atlas_.get(); }

    // Null, or -1, when there is none of that name.
    const Animation* findAnimation(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;

private:
    friend class SkeletonReader;
    explicit SkeletonData(Atlas* atlas) : atlas_(atlas) {}

    RefPtr<Atlas> atlas_;
    std::vector<BoneData> bones_;
    std::vector<int> boneUpdateOrder_;
    std::vector<SlotData> slots_;
    std::vector<RegionAttachment> attachments_;
    std::vector<Animation> animations_;
};
