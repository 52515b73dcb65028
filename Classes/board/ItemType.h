#pragma once

class SkeletonData;
class SpriteFrame;

// One of the 13 kinds a cell can hold. The instances are fixed; code compares
// kinds by pointer or by id.
class ItemType {
public:
    static constexpr int kCount = 13;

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

    bool isPeach() const { return id_ == kPeachId; }
    bool isCrabApple() const { return id_ == kCrabAppleId; }
    bool isKnife() const { return id_ == kKnifeId; }
    bool isHourglass() const { return id_ == kHourglassId; }
    bool isBomb() const { return id_ == kBombId; }
    // Only the eight plain fruits; peach and crab-apple are not.
    bool isFruit() const { return id_ >= 0 && id_ < kPeachId; }
    bool canBePoisoned() const { return isFruit(); }

    // The kind's shared skeleton data; null until the resources are loaded.
    SkeletonData* getSkeletonData() const;
    // No kind has a sprite frame of its own.
    SpriteFrame* getDisplayFrame() const { return nullptr; }

    // Null (after a logged assertion) for an id outside 0 to 12.
    static const ItemType* getItemType(int id);

private:
    static constexpr int kPeachId = 8;
    static constexpr int kCrabAppleId = 9;
    static constexpr int kKnifeId = 10;
    static constexpr int kHourglassId = 11;
    static constexpr int kBombId = 12;

    int id_;
    const char* name_;
};
