/*
 * Holds one instance's bones and slots, sized and indexed like the shared data, and turns local
 * bone values into world transforms. Changing a bone's local values has no effect on its world
 * transform until updateWorldTransform() runs.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/PoseTransform.h"
#include "engine/skeleton/SkeletonData.h"

Skeleton::Skeleton(SkeletonData* data)
    : data_(data), bones_(data->getBones().size()), slots_(data->getSlots().size()) {
    setToSetupPose();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = data_->findBoneIndex(name);
    // The pointer goes into bones_, so it is good only while this skeleton lives; a negative index
    // means the name is unknown.
    return index < 0 ? nullptr : &bones_[static_cast<std::size_t>(index)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = data_->findSlotIndex(name);
    return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    const std::vector<BoneData>& setup = data_->getBones();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        bone.x = setup[i].x;
        bone.y = setup[i].y;
        bone.rotation = setup[i].rotation;
        bone.scaleX = setup[i].scaleX;
        bone.scaleY = setup[i].scaleY;
    }
    // The local values were just replaced, so the world transforms are brought in line at once.
    // Slots have no such derived values.
    updateWorldTransform();
}

void Skeleton::setSlotsToSetupPose() {
    const std::vector<SlotData>& setup = data_->getSlots();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = setup[i].color;
        slots_[i].attachment = setup[i].attachment;
    }
}

void Skeleton::updateWorldTransform() {
    const std::vector<BoneData>& setup = data_->getBones();
    // The order must list parents before their children, since each bone reads its parent's world
    // transform from this same pass.
    for (int index : data_->getBoneUpdateOrder()) {
        Bone& bone = bones_[static_cast<std::size_t>(index)];
        AffineTransform local = makePoseTransform(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        int parent = setup[static_cast<std::size_t>(index)].parent;
        // The parent stands on the left, so the local transform applies first: a child at x = 5
        // under a parent at x = 10 turned by 90 degrees lands at (10, 5).
        bone.world = parent < 0 ? local : bones_[static_cast<std::size_t>(parent)].world * local;
    }
}
