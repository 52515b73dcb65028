#include "common/MySkeletonAnimation.h"

#include <string>

#include "engine/base/CreateAutoreleased.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonReader.h"

MySkeletonAnimation* MySkeletonAnimation::createWithData(SkeletonData* data) {
    return createAutoreleased<MySkeletonAnimation>([&](MySkeletonAnimation& node) { return node.initWithData(data); });
}

MySkeletonAnimation* MySkeletonAnimation::createWithFile(const char* skeletonFile, Atlas* atlas, float scale) {
    if (!atlas || !skeletonFile) return createWithData(nullptr);
    return createWithData(SkeletonReader().readFile(skeletonFile, atlas, scale).getValueOr(nullptr).get());
}

MySkeletonAnimation* MySkeletonAnimation::createWithFile(const char* skeletonFile, const char* atlasFile,
                                                         float scale) {
    bool named = skeletonFile && atlasFile;
    // One reading of the files for the whole run, as for the engine's own
    // nodes: the title and every panel make their mascot again, and a broken
    // file is reported the first time only.
    return createWithData(named ? SkeletonDataCache::getInstance().get(skeletonFile, atlasFile, scale) : nullptr);
}

void MySkeletonAnimation::update(float dt) {
    SkeletonAnimation::update(dt);
    // Last: the parent may hold the only reference.
    if (!hasAnimation()) removeFromParentAndCleanup(true);
}

void MySkeletonAnimation::resetAnimation(int trackIndex) {
    if (TrackEntry* entry = getCurrent(trackIndex)) entry->setTrackTime(0);
}

bool MySkeletonAnimation::syncAnimation(MySkeletonAnimation* other, int trackIndex) {
    return syncTrack(this, other, trackIndex);
}

bool MySkeletonAnimation::syncTrack(SkeletonAnimation* node, const SkeletonAnimation* other, int trackIndex) {
    const TrackEntry* source = other ? other->getCurrent(trackIndex) : nullptr;
    if (!source) return false;
    // Copied first: setting the track may drop the source when both are one node.
    std::string name = source->getAnimationName();
    bool loop = source->getLoop();
    float time = source->getTrackTime();
    TrackEntry* entry = node->setAnimation(trackIndex, name, loop);
    if (!entry) return false;
    entry->setTrackTime(time);
    return true;
}
