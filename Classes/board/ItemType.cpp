/*
 * Defines the thirteen fixed kinds and looks them up by id. The id doubles as the index into two
 * tables, one of the instances and one of their skeleton data, so both tables must keep the order
 * of the ids.
 */
#include "board/ItemType.h"

#include "common/GameAssert.h"
#include "resources/ResourceManager.h"

// Constant arguments to a constexpr constructor: these objects are ready before the constructors
// of other globals run, so those may use them.
const ItemType ItemType::BANANA(0, "Banana");
const ItemType ItemType::COCO(1, "Coco");
const ItemType ItemType::ORANGE(2, "Orange");
const ItemType ItemType::TOMATO(3, "Tomato");
const ItemType ItemType::CARROT(4, "Carrot");
const ItemType ItemType::STRAWBERRY(5, "Strawberry");
const ItemType ItemType::WATERMELON(6, "Watermelon");
const ItemType ItemType::MANGOSTEEN(7, "Mangosteen");
const ItemType ItemType::PEACH(8, "Peach");
const ItemType ItemType::CRAB_APPLE(9, "Crab-apple");
const ItemType ItemType::KNIFE(10, "Knife");
const ItemType ItemType::HOURGLASS(11, "Hourglass");
const ItemType ItemType::BOMB(12, "Bomb");

namespace {
const ItemType* const kTypes[ItemType::kCount] = {
    &ItemType::BANANA,     &ItemType::COCO,       &ItemType::ORANGE, &ItemType::TOMATO,
    &ItemType::CARROT,     &ItemType::STRAWBERRY, &ItemType::WATERMELON, &ItemType::MANGOSTEEN,
    &ItemType::PEACH,      &ItemType::CRAB_APPLE, &ItemType::KNIFE,  &ItemType::HOURGLASS,
    &ItemType::BOMB,
};

// Addresses of the globals, so a kind sees its data once loading has filled them.
SkeletonData* const* const kSkeletonData[ItemType::kCount] = {
    &g_pBananaData,     &g_pCocoData,       &g_pOrangeData,     &g_pTomatoData, &g_pCarrotData,
    &g_pStrawberryData, &g_pWatermelonData, &g_pMangosteenData, &g_pPeachData,  &g_pCrabAppleData,
    &g_pKnifeData,      &g_pHourglassData,  &g_pBombData,
};
}  // namespace

SkeletonData* ItemType::getSkeletonData() const {
    // Two steps: id 8 finds the address of g_pPeachData, then reads what it holds at this moment,
    // null included.
    return id_ >= 0 && id_ < kCount ? *kSkeletonData[id_] : nullptr;
}

const ItemType* ItemType::getItemType(int id) {
    if (id < 0 || id >= kCount) {
        checkAssert(false, "E8987898789", GAME_SOURCE("ItemType"), "getItemType", 134);
        return nullptr;
    }
    return kTypes[id];
}
