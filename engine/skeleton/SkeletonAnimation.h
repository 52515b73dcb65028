#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/SceneNode.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonQuads.h"

// A scene node that plays and draws a skeleton. The skeleton's origin sits
// at the node's anchor point. Its per-frame update advances the animation
// state and poses the skeleton. A node whose data could not be loaded is
// still a valid node: it logs once, plays nothing and draws nothing.
class SkeletonAnimation : public SceneNode {
public:
    // Shares data already loaded (it is retained, not copied).
    static SkeletonAnimation* createWithData(SkeletonData* data);
    // Reads the skeleton file against an atlas already loaded.
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, Atlas* atlas, float scale = 1);
    static SkeletonAnimation* createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                              float scale = 1);

    // For subclasses, which create themselves the same three ways.
    bool initWithData(SkeletonData* data);
    bool initWithFile(const std::string& jsonFile, Atlas* atlas, float scale);
    bool initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // Track operations of the node's AnimationState; null, false or nothing
    // when there is no data.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    // True while some track holds an entry.
    bool hasAnimation() const;
    void setTrackListener(AnimationState::Listener listener);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Multiplies the time of every track.
    void setTimeScale(float scale);
    float getTimeScale() const;

    SkeletonData* getSkeletonData() const { return data_.get(); }
    Skeleton* getSkeleton() const { return skeleton_.get(); }

    // The drawn pictures' bounds in the parent's space, as posed now.
    Rect getSkeletonBoundingBox();

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    RefPtr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<RefPtr<Texture>> pageTextures_;
    SkeletonQuads quads_;
};
