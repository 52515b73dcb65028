/*
 * A pooled board item that replays its idle animation on a timer and is drawn larger and shifted
 * while held. getKnife() constructs one from the pool and returnToPool() hands it back;
 * onReleased() undoes what onPressed() changed.
 */
#include "board/Knife.h"

#include "board/ItemType.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"

IKnifeEventListener theNullKnifeEventListener;

namespace {
constexpr float kPressedScale = 1.2f;
// Where the held blade is drawn, clear of the finger.
constexpr float kHeldShift = 27;
}  // namespace

Knife* Knife::getKnife() { return takeFromPool<Knife>(); }

void Knife::clearPool() { getPool<Knife>().Clear(); }

Knife::Knife() = default;

void Knife::construct() {
    Item::construct(ItemType::KNIFE);
    knifeListener = &theNullKnifeEventListener;
    scheduleUpdate();
}

void Knife::update(float dt) {
    idleTimer -= dt;
    if (idleTimer >= 0) return;
    // Adds a random share of 5 seconds to a base of 10, so several knives do not replay in step.
    idleTimer = 10 + 5 * randomFraction();
    if (skeleton) skeleton->setAnimation(0, "Normal", false);
}

bool Knife::isKnife() const { return true; }

void Knife::returnToPool() { giveBackToPool(this); }

void Knife::onPressed(Item* /*item*/) {
    if (skeleton) {
        // Only the drawing moves; the node's own position stays as it was.
        AffineTransform shift = AffineTransform::translation(kHeldShift, kHeldShift);
        skeleton->setAdditionalTransform(&shift);
    }
    setScale(kPressedScale);
}

void Knife::onReleased() {
    if (skeleton) skeleton->setAdditionalTransform(nullptr);
    setScale(1);
}

void Knife::setDirection(const Direction* /*direction*/) {}

void Knife::setEventListener(IKnifeEventListener* listener) {
    // The pointer is kept non-null, so it can be called without a check.
    knifeListener = listener ? listener : &theNullKnifeEventListener;
}
