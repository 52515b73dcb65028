/*
 * Loads skeleton data together with its atlas, and finds animations, bones and slots by a linear
 * search over their names.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonReader.h"

SkeletonData* SkeletonData::createFromFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    Atlas* atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) return nullptr;
    // The RefPtr ends with this statement, but SkeletonReader has autoreleased the data, so the
    // pointer stays valid until the pool drains; a caller that keeps it must retain it.
    return SkeletonReader().readFile(jsonFile, atlas, scale).getValueOr(nullptr).get();
}

SkeletonData* SkeletonData::createFromText(const std::string& json, const std::string& atlasText, float scale) {
    Atlas* atlas = Atlas::createFromText(atlasText, "", "<atlas text>");
    if (!atlas) return nullptr;
    return SkeletonReader().readText(json, atlas, scale, "<skeleton text>").getValueOr(nullptr).get();
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    // SkeletonReader refuses duplicate names, so the first match is the only one.
    for (const Animation& animation : animations_) {
        if (animation.getName() == name) return &animation;
    }
    return nullptr;
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}
