#pragma once

class SkeletonData;
class SpriteFrame;

// One of the 13 kinds a cell can hold. The instances are fixed; code compares
// kinds by pointer or by id.
class ItemType {
public:
    static constexpr int COUNT = 13;

    static const ItemType BANANA;
    static const ItemType COCO;
    static const ItemType ORANGE;
    static const ItemType TOMATO;
    static const ItemType CARROT;
    static const ItemType STRAWBERRY;
    static const ItemType WATERMELON;
    static const ItemType MANGOSTEEN;
    static const ItemType PEACH;
    static const ItemType CRAB_APPLE;
    static const ItemType KNIFE;
    static const ItemType HOURGLASS;
    static const ItemType BOMB;

    constexpr ItemType(int id, const char* name) : id_(id), name_(name) {}

    int getID() const { return id_; }
    const char* getName() const { return name_; }
    bool is(const ItemType& other) const { return id_ == other.id_; }

    bool isPeach() const { return id_ == PEACH_ID; }
    bool isCrabApple() const { return id_ == CRAB_APPLE_ID; }
    bool isKnife() const { return id_ == KNIFE_ID; }
    bool isHourglass() const { return id_ == HOURGLASS_ID; }
    bool isBomb() const { return id_ == BOMB_ID; }
    // Only the eight plain fruits; peach and crab-apple are not.
    bool isFruit() const { return id_ >= 0 && id_ < PEACH_ID; }
    bool canBePoisoned() const { return isFruit(); }

    // The kind's shared skeleton data; null until the resources are loaded.
    SkeletonData* getSkeletonData() const;
    // No kind has a sprite frame of its own.
    SpriteFrame* getDisplayFrame() const { return nullptr; }

    // Null (after a logged assertion) for an id outside 0 to 12.
    static const ItemType* getItemType(int id);

private:
    static constexpr int PEACH_ID = 8;
    static constexpr int CRAB_APPLE_ID = 9;
    static constexpr int KNIFE_ID = 10;
    static constexpr int HOURGLASS_ID = 11;
    static constexpr int BOMB_ID = 12;

    int id_;
    const char* name_;
};
