/*
 * Implements the fruit items: pooled objects whose abilities follow from their type, their ice and
 * their poison. Poison is a flag paired with a tagged smoke child; onPoisoned sets both, while a
 * hand cut or fire clears both through removeSmoke.
 */
#include "board/Fruit.h"

#include "board/ItemType.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resources/ResourceManager.h"

namespace {
constexpr int kSmokeTag = 1;
}

Fruit* Fruit::getFruit(const ItemType& type) { return takeFromPool<Fruit>(type); }

void Fruit::clearPool() { getPool<Fruit>().Clear(); }

// Gives the type queries a valid pointer to follow before construct sets the real type.
Fruit::Fruit() { itemType = &ItemType::BANANA; }

void Fruit::construct(const ItemType& type) {
    Item::construct(type);
    // A pooled fruit may have been poisoned in its earlier use.
    poisoned = false;
    scheduleUpdate();
}

void Fruit::update(float /*dt*/) {
    // Once a one-shot animation has ended the idle one starts again, unless
    // the fruit is on its way out.
    if (skeleton && !skeleton->hasAnimation() && !cutting) skeleton->setAnimation(0, "Normal", false);
}

bool Fruit::canBeCutted() const { return frozenLevel == 0; }

bool Fruit::canBePoisoned() const { return itemType->canBePoisoned() && !poisoned; }

// Stricter than canBeCutted: an unfrozen crab-apple can be cut but not linked.
bool Fruit::canBeLinked() const { return frozenLevel == 0 && !itemType->isCrabApple(); }

bool Fruit::isFruit() const { return itemType->isFruit(); }

bool Fruit::isPeach() const { return itemType->isPeach(); }

bool Fruit::isCrabApple() const { return itemType->isCrabApple(); }

bool Fruit::isPoinsoned() const { return poisoned; }

void Fruit::returnToPool() { giveBackToPool(this); }

// The result tells HandPlay::cutItem whether to go on: true removes the fruit, false leaves it on
// the board.
bool Fruit::onBeCuttedByHand() {
    if (!poisoned) return true;
    // The cut washes the poison off; the fruit stays.
    removeSmoke();
    return false;
}

void Fruit::onPoisoned() {
    if (poisoned) return;
    poisoned = true;
    // The flag is already set, so the fruit counts as poisoned even if no smoke could be added.
    if (SkeletonAnimation* smoke = addSkeleton(g_pCrabAppleSmokeData, "Normal", true)) smoke->setTag(kSmokeTag);
}

void Fruit::onFired() {
    if (poisoned) removeSmoke();
    if (skeleton) skeleton->setColor(Color3B::kWhite);
    Item::onFired();
}

void Fruit::removeSmoke() {
    removeChildByTag(kSmokeTag, true);
    poisoned = false;
}
