/*
 * Plays a skeleton as a scene node: the create functions obtain skeleton data, and initWithData
 * builds from it the posed skeleton, the animation state and one texture entry per atlas page.
 * Each update advances the state and poses the skeleton; draw turns that pose into quads and sends
 * them to the renderer. Without data skeleton_ and state_ stay null, so the methods test them
 * first and do nothing or return a neutral value.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonReader.h"

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data) {
    return createAutoreleased<SkeletonAnimation>(
        [&](SkeletonAnimation& node) { return node.initWithData(data); });
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    return createAutoreleased<SkeletonAnimation>(
        [&](SkeletonAnimation& node) { return node.initWithFile(jsonFile, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& jsonFile, const std::string& atlasFile,
                                                      float scale) {
    return createAutoreleased<SkeletonAnimation>(
        [&](SkeletonAnimation& node) { return node.initWithFiles(jsonFile, atlasFile, scale); });
}

// The temporary result lives until initWithData returns, and by then the node holds its own
// reference. Each call reads the file anew, unlike initWithFiles, which goes through the cache.
bool SkeletonAnimation::initWithFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    return initWithData(SkeletonReader().readFile(jsonFile, atlas, scale).getValueOr(nullptr).get());
}

bool SkeletonAnimation::initWithFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return initWithData(SkeletonDataCache::getInstance().get(jsonFile, atlasFile, scale));
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!SceneNode::init()) return false;
    scheduleUpdate();
    // Returning true keeps the node usable in a scene; false is left for a failed SceneNode::init.
    if (!data) {
        logError("SkeletonAnimation: no skeleton data; the node shows nothing");
        return true;
    }
    data_ = data;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    // Each page gets an entry, even a null one, so that a quad's page index is also an index into
    // pageTextures_.
    for (const AtlasPage& page : data->getAtlas()->getPages())
        pageTextures_.emplace_back(TextureCache::getInstance().addImage(page.pictureFile));
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return state_ ? state_->setAnimation(trackIndex, name, loop) : nullptr;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return state_ ? state_->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return state_ ? state_->getCurrent(trackIndex) : nullptr;
}

void SkeletonAnimation::clearTracks() {
    if (state_) state_->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (state_) state_->clearTrack(trackIndex);
}

bool SkeletonAnimation::hasAnimation() const { return state_ && !state_->isEmpty(); }

void SkeletonAnimation::setTrackListener(AnimationState::Listener listener) {
    if (state_) state_->setListener(std::move(listener));
}

void SkeletonAnimation::setToSetupPose() {
    if (skeleton_) skeleton_->setToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    if (skeleton_) skeleton_->setBonesToSetupPose();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    if (skeleton_) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::setTimeScale(float scale) {
    if (state_) state_->setTimeScale(scale);
}

float SkeletonAnimation::getTimeScale() const { return state_ ? state_->getTimeScale() : 1.0f; }

Rect SkeletonAnimation::getSkeletonBoundingBox() {
    if (!skeleton_) return Rect::kZero;
    // quads_ is shared with draw, which rebuilds it before use. The real tint is passed because
    // slots left out for being fully transparent do not count towards the bounds.
    quads_.build(*skeleton_, getNodeToParentTransform(), Color4B(getDisplayedColor(), getDisplayedOpacity()));
    return quads_.getBounds();
}

void SkeletonAnimation::update(float dt) {
    if (!state_) return;
    // The order matters: the new time decides the local values, and the world transforms are
    // computed from those.
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!skeleton_) return;
    quads_.build(*skeleton_, transform, Color4B(getDisplayedColor(), getDisplayedOpacity()));
    const std::vector<TexturedQuad>& quads = quads_.getQuads();
    const std::vector<int>& pages = quads_.getPages();
    // One command per run of quads from the same page, keeping slot order.
    std::size_t first = 0;
    while (first < quads.size()) {
        // Pages 0, 0, 1, 0 give three commands, of 2, 1 and 1 quads; merging the last quad into
        // the first command would change what covers what.
        std::size_t end = first + 1;
        while (end < quads.size() && pages[end] == pages[first]) ++end;
        const Texture* texture = pageTextures_[static_cast<std::size_t>(pages[first])].get();
        // A page whose texture is null is skipped; the other pages still draw.
        if (texture) renderer.addQuads(texture, BlendMode::Normal, &quads[first], end - first, getGlobalZOrder());
        first = end;
    }
}
