#pragma once

#include "engine/skeleton/SkeletonAnimation.h"

class Atlas;
class SkeletonData;

// A skeleton node that leaves the scene by itself once it has nothing left
// to play, so one-shot effects need nobody to clear them away. It must be
// given an animation in the frame it is added.
class MySkeletonAnimation : public SkeletonAnimation {
public:
    // Never null: missing data gives a node that plays nothing (and so
    // removes itself at its first update).
    static MySkeletonAnimation* createWithData(SkeletonData* data);
    static MySkeletonAnimation* createWithFile(const char* skeletonFile, Atlas* atlas, float scale);
    static MySkeletonAnimation* createWithFile(const char* skeletonFile, const char* atlasFile, float scale);

    void update(float dt) override;

    // Restarts from 0 what the track plays, with the same loop flag.
    virtual void resetAnimation(int trackIndex);
    // Plays what `other` plays on the track, at the same time position;
    // false, changing nothing, when `other` plays nothing there.
    virtual bool syncAnimation(MySkeletonAnimation* other, int trackIndex);

    // The same copy between any two skeleton nodes.
    static bool syncTrack(SkeletonAnimation* node, const SkeletonAnimation* other, int trackIndex);
};
