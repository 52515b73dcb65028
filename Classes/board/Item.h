#pragma once

#include <utility>

#include "common/ObjectPool.h"
#include "engine/scene/Sprite.h"

class Direction;
class IItemEventListener;
class ItemType;
class SkeletonAnimation;
class SkeletonData;

// What the board does when an item's fall ends: nothing, tell its listener
// that the refill has landed, or make sure a link is left.
enum class LandingMark { None, ReportFall, CheckLink };

// Whatever stands in a board cell. The item only looks after its own look and
// answers a few questions; the board owns every rule of play and calls the
// hooks below to tell the item what happened to it.
class Item : public Sprite {
public:
    // Spare objects each concrete class keeps for reuse.
    static constexpr int kPoolCapacity = 128;

    Item();
    ~Item() override;

    void update(float dt) override;

    virtual void construct();
    virtual void construct(const ItemType& type);
    virtual void dispose();
    virtual bool isAvailable() const;
    virtual void setAvailable(bool value);
    virtual void setEventListener(IItemEventListener* listener);
    virtual bool canBeCutted() const;
    virtual bool canBePoisoned() const;
    virtual bool canBeLinked() const;
    virtual bool isFruit() const;
    virtual bool isPeach() const;
    virtual bool isCrabApple() const;
    virtual bool isKnife() const;
    virtual bool isHourglass() const;
    virtual bool isBomb() const;
    virtual bool isPoinsoned() const;
    virtual void setPaused(bool paused);
    virtual int getRow() const;
    virtual void setRow(int row);
    virtual int getColumn() const;
    virtual void setColumn(int column);
    virtual void getCell(int& row, int& column) const;
    virtual void setCell(int row, int column);
    // Starts on this item the animation `other` plays on `track`, at the same
    // time, so both move in step; false when `other` plays nothing there.
    virtual bool syncAnimation(Item* other, int track);
    virtual void returnToPool();
    virtual void onActive();
    virtual void onPressed(Item* item);
    virtual void onReleased();
    virtual void onSelected();
    virtual void onUnselected();
    virtual void onCutted(const Direction* direction);
    // False when the hand cut is turned into something else and the item stays.
    virtual bool onBeCuttedByHand();
    virtual void onPoisoned();
    virtual void onExploded();
    virtual void onFired();
    virtual void onConflicted();
    virtual void onStartHint();
    virtual void onStopHint();
    virtual void onStop();

    const ItemType* getItemType() const { return itemType; }
    // 0 thaws the item; 1 to 3 is the number of breaks still needed.
    void setFrozen(int level);
    int getFrozenLevel() const { return frozenLevel; }
    // One layer of ice cracks off, with its effect; nothing when not frozen.
    void frozenBreak();
    SkeletonData* getSkeletonData() const;

    // The kind's look and the ice over it; null when their data is missing.
    SkeletonAnimation* getSkeleton() const { return skeleton; }
    SkeletonAnimation* getIceSkeleton() const { return iceSkeleton; }

    void setLandingMark(LandingMark mark) { landingMark_ = mark; }
    // The mark serves one landing: reading it clears it.
    LandingMark takeLandingMark() { return std::exchange(landingMark_, LandingMark::None); }

protected:
    // The pool of one concrete class, made on first use.
    template <typename T>
    static ObjectPool<T>& getPool() {
        keepEngineAlive();
        static ObjectPool<T> pool(kPoolCapacity);
        return pool;
    }

    // Takes an object from T's pool (or a new one) and constructs it;
    // the result is autoreleased like anything made by create().
    template <typename T, typename... Args>
    static T* takeFromPool(Args&&... args) {
        T* object = getPool<T>().GetObject();
        object->construct(std::forward<Args>(args)...);
        object->autorelease();
        return object;
    }

    // Disposes of the item and keeps it in T's pool when nothing else holds it.
    template <typename T>
    static void giveBackToPool(T* object) {
        if (object->prepareForPool()) getPool<T>().ReturnObject(object);
    }

    // A child skeleton at the item's anchor playing `animation` on track 0;
    // null, logged, when the data is missing.
    SkeletonAnimation* addSkeleton(SkeletonData* data, const char* animation, bool loop);
    SkeletonAnimation* placeSkeleton(SkeletonAnimation* node, const char* animation, bool loop, int zOrder);
    const char* getKindName() const;

    const ItemType* itemType = nullptr;
    int frozenLevel = 0;
    int row = 0;
    int column = 0;
    bool available = false;
    bool cutting = false;
    IItemEventListener* eventListener = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    SkeletonAnimation* iceSkeleton = nullptr;
    float idleTimer = 0;

private:
    LandingMark landingMark_ = LandingMark::None;

    // Kept items are deleted when a pool goes at exit, and a node leaving
    // unschedules itself from the director: the director must outlive them.
    static void keepEngineAlive();
    // Takes the pool's reference and disposes; false (reference dropped again)
    // when something else still holds the item, which then cannot be reused.
    bool prepareForPool();
};
