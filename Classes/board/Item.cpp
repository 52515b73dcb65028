/*
 * Gives board items their shared look and default behaviour. construct(type) builds an item, new
 * or recycled, as a sprite with two child skeletons, one for its kind and one for the ice;
 * dispose() takes this apart so the object can go back to a pool. The node tree owns the
 * skeletons, and the plain pointers to them are null when data is missing, so the hooks test them
 * first. setFrozen() writes the ice level that isAvailable() reads.
 */
#include "board/Item.h"

#include <cstdint>
#include <set>
#include <string>

#include "board/ItemType.h"
#include "board/Stage.h"
#include "common/MySkeletonAnimation.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resources/ResourceManager.h"

namespace {
constexpr int kHintActionTag = 0;
constexpr int kIceBreakZOrder = 10;
constexpr float kSkeletonScale = 0.94f;
constexpr float kPressedScale = 1.13f;
constexpr std::uint8_t kFiredGrey = 32;

// Indexed by level minus 1, so the order here is the order of levels 1 to 3.
const char* const kIceAnimations[] = {"BangA", "BangB", "BangC"};
static_assert(sizeof kIceAnimations / sizeof kIceAnimations[0] == Stage::kMaxFrozenLevel, "one ice picture a level");
}  // namespace

Item::Item() = default;

Item::~Item() = default;

void Item::update(float /*dt*/) {}

void Item::construct() {
    available = false;
    eventListener = nullptr;
    cutting = false;
    landingMark_ = LandingMark::None;
}

// Row and column are left alone, so a recycled item keeps its last cell until a new one is set.
void Item::construct(const ItemType& type) {
    Sprite::init();
    // A recycled object starts with the look of a new one.
    setScale(1);
    setColor(Color3B::kWhite);
    setOpacity(255);
    resume();
    // What is done to the item's colour and opacity shows on its skeletons.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    itemType = &type;
    skeleton = addSkeleton(type.getSkeletonData(), "Normal", true);
    if (skeleton) skeleton->setScale(kSkeletonScale);
    iceSkeleton = addSkeleton(g_pFrozenData, "Normal", true);
    // Not the virtual one: a subclass's construct() builds on this function.
    Item::construct();
    idleTimer = 5;
    setFrozen(0);
}

SkeletonAnimation* Item::addSkeleton(SkeletonData* data, const char* animation, bool loop) {
    if (!data) {
        // Items are made by the dozen on every refill: once per kind and animation is enough.
        static std::set<std::string> reported;
        if (reported.insert(std::string(getKindName()) + '/' + animation).second)
            logError("Item %s: no skeleton data for \"%s\"; shown without it", getKindName(), animation);
        return nullptr;
    }
    return placeSkeleton(SkeletonAnimation::createWithData(data), animation, loop, 0);
}

// The node must not be null, so callers test the data first. The item owns it as a child; the
// returned pointer is good only until that child is removed.
SkeletonAnimation* Item::placeSkeleton(SkeletonAnimation* node, const char* animation, bool loop, int zOrder) {
    node->setAnimation(0, animation, loop);
    node->setPosition(getAnchorPointInPoints());
    addChild(node, zOrder);
    return node;
}

void Item::dispose() {
    removeAllChildrenWithCleanup(true);
    skeleton = nullptr;
    iceSkeleton = nullptr;
    cleanup();
    // Last: the parent may hold the only reference.
    removeFromParentAndCleanup(true);
}

// Breaking the last layer is enough to free a landed item: setFrozen() leaves the available flag
// as it is, so no second setAvailable() is needed.
bool Item::isAvailable() const { return available && frozenLevel == 0; }

void Item::setAvailable(bool value) {
    available = value;
    // A landing bounce; the hourglass keeps its sand running.
    if (value && skeleton && !itemType->isHourglass()) skeleton->setAnimation(0, "NhunNhun", false);
}

void Item::setEventListener(IItemEventListener* listener) { eventListener = listener; }

bool Item::canBeCutted() const { return false; }

bool Item::canBePoisoned() const { return false; }

bool Item::canBeLinked() const { return false; }

bool Item::isFruit() const { return false; }

bool Item::isPeach() const { return false; }

bool Item::isCrabApple() const { return false; }

bool Item::isKnife() const { return false; }

bool Item::isHourglass() const { return false; }

bool Item::isBomb() const { return false; }

bool Item::isPoinsoned() const { return false; }

void Item::setPaused(bool paused) {
    if (paused)
        pause();
    else
        resume();
}

int Item::getRow() const { return row; }

void Item::setRow(int value) { row = value; }

int Item::getColumn() const { return column; }

void Item::setColumn(int value) { column = value; }

void Item::getCell(int& cellRow, int& cellColumn) const {
    cellRow = row;
    cellColumn = column;
}

void Item::setCell(int cellRow, int cellColumn) {
    row = cellRow;
    column = cellColumn;
}

bool Item::syncAnimation(Item* other, int track) {
    // An empty cell may be passed as null; a missing skeleton on either side also gives false,
    // with nothing changed.
    if (!other || !other->skeleton || !skeleton) return false;
    return MySkeletonAnimation::syncTrack(skeleton, other->skeleton, track);
}

void Item::returnToPool() {}

void Item::onActive() { setAvailable(true); }

void Item::onPressed(Item* /*item*/) {
    setScale(kPressedScale);
    if (!skeleton) return;
    // Slots the interrupted animation left changed go back to their setup before the next one
    // starts.
    skeleton->setSlotsToSetupPose();
    skeleton->setAnimation(0, "Touch", false);
}

void Item::onReleased() {
    setScale(1);
    if (!skeleton) return;
    skeleton->setSlotsToSetupPose();
    skeleton->setAnimation(0, "Normal", true);
}

void Item::onSelected() {}

void Item::onUnselected() {}

void Item::onCutted(const Direction* /*direction*/) {
    if (!skeleton) return;
    skeleton->setAnimation(0, "BiCat", false);
    cutting = true;
}

bool Item::onBeCuttedByHand() { return true; }

void Item::onPoisoned() {}

void Item::onExploded() {}

// 32 of 255 leaves about an eighth of the brightness; the cascade switched on in construct(type)
// carries it to the skeletons.
void Item::onFired() { setColor(Color3B(kFiredGrey, kFiredGrey, kFiredGrey)); }

void Item::onConflicted() {}

void Item::onStartHint() {
    // A second call restarts the pulse instead of running two at once on the same scale. A full
    // run is 3 times 0.2 seconds, 0.6 in all.
    stopActionByTag(kHintActionTag);
    Action* pulse = Repeat::create(Sequence::create(ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.0f)), 3);
    if (!pulse) return;
    pulse->setTag(kHintActionTag);
    runAction(pulse);
}

void Item::onStopHint() {
    stopActionByTag(kHintActionTag);
    // A pulse cut short leaves the scale anywhere from 1 to 1.2.
    setScale(1);
}

void Item::onStop() {}

void Item::setFrozen(int level) {
    // Stored before the skeleton is tested, so the ice still counts when its picture is missing.
    frozenLevel = level;
    if (!iceSkeleton) return;
    if (level == 0) {
        iceSkeleton->setVisible(false);
    } else if (level >= 1 && level <= Stage::kMaxFrozenLevel) {
        iceSkeleton->setVisible(true);
        iceSkeleton->setAnimation(0, kIceAnimations[level - 1], true);
    }
}

// The effect is a separate child, so hiding the ice skeleton on a break from level 1 to 0 does not
// hide the effect with it.
void Item::frozenBreak() {
    if (frozenLevel < 1) return;
    if (g_pFrozenBreakData)
        placeSkeleton(MySkeletonAnimation::createWithData(g_pFrozenBreakData), "NoBang", false, kIceBreakZOrder);
    else
        logError("Item %s: no ice-break data; the ice cracks without its effect", getKindName());
    setFrozen(frozenLevel - 1);
}

const char* Item::getKindName() const { return itemType ? itemType->getName() : "without a kind"; }

SkeletonData* Item::getSkeletonData() const { return itemType ? itemType->getSkeletonData() : nullptr; }

void Item::keepEngineAlive() { Director::getInstance(); }

bool Item::prepareForPool() {
    retain();
    dispose();
    // An item held only by its parent goes from 1 to 2 at retain() and back to 1 when dispose()
    // takes it off the parent, leaving the pool as sole holder. A hint still holding it makes that
    // 2, and release() then gives up the pool's share without deleting the item.
    if (getReferenceCount() == 1) return true;
    logError("Item %s: still held elsewhere, so not kept for reuse", getKindName());
    release();
    return false;
}
