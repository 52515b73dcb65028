/*
 * Checks the fixed catalogue of item types: the lookup by id, the answers each type gives about
 * itself, and the link from a type to its skeleton data. Types are single objects compared by
 * address, and the data is read from global pointers that loading fills in, so a type has none
 * before that.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/ItemType.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"

TEST(ItemType, CatalogueInIdOrder) {
    struct Row {
        const ItemType* type;
        const char* name;
        bool fruit, peach, crabApple, knife, hourglass, bomb;
    };
    // A row's position is the id it is checked against, so the order matters and there must be
    // kCount rows.
    const Row rows[] = {
        {&ItemType::BANANA, "Banana", true, false, false, false, false, false},
        {&ItemType::COCO, "Coco", true, false, false, false, false, false},
        {&ItemType::ORANGE, "Orange", true, false, false, false, false, false},
        {&ItemType::TOMATO, "Tomato", true, false, false, false, false, false},
        {&ItemType::CARROT, "Carrot", true, false, false, false, false, false},
        {&ItemType::STRAWBERRY, "Strawberry", true, false, false, false, false, false},
        {&ItemType::WATERMELON, "Watermelon", true, false, false, false, false, false},
        {&ItemType::MANGOSTEEN, "Mangosteen", true, false, false, false, false, false},
        {&ItemType::PEACH, "Peach", false, true, false, false, false, false},
        {&ItemType::CRAB_APPLE, "Crab-apple", false, false, true, false, false, false},
        {&ItemType::KNIFE, "Knife", false, false, false, true, false, false},
        {&ItemType::HOURGLASS, "Hourglass", false, false, false, false, true, false},
        {&ItemType::BOMB, "Bomb", false, false, false, false, false, true},
    };
    for (int id = 0; id < ItemType::kCount; ++id) {
        const Row& row = rows[id];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ItemType::getItemType(id), row.type);
        EXPECT_EQ(row.type->getID(), id);
        EXPECT_STREQ(row.type->getName(), row.name);
        EXPECT_EQ(row.type->isFruit(), row.fruit);
        // Fruits are exactly the types that can be poisoned, so one column serves both checks.
        EXPECT_EQ(row.type->canBePoisoned(), row.fruit);
        EXPECT_EQ(row.type->isPeach(), row.peach);
        EXPECT_EQ(row.type->isCrabApple(), row.crabApple);
        EXPECT_EQ(row.type->isKnife(), row.knife);
        EXPECT_EQ(row.type->isHourglass(), row.hourglass);
        EXPECT_EQ(row.type->isBomb(), row.bomb);
        EXPECT_EQ(row.type->getDisplayFrame(), nullptr);
    }
    // Id 8 is the ninth row, the peach.
    EXPECT_TRUE(ItemType::PEACH.is(*ItemType::getItemType(8)));
    EXPECT_FALSE(ItemType::BANANA.is(ItemType::COCO));
}

TEST(ItemType, OutOfRangeIdAssertsAndGivesNull) {
    // One below the range, the first id past the last one, 12, and one far outside. Each id gets
    // its own log, so every one must raise the assertion itself.
    for (int id : {-1, 13, 1000}) {
        LogCapture log;
        EXPECT_EQ(ItemType::getItemType(id), nullptr) << id;
        EXPECT_TRUE(log.has("Assert failed: E8987898789"));
        EXPECT_TRUE(log.has("jni/../../Classes/ItemType function:getItemType line:134"));
    }
}

TEST(ItemType, SkeletonDataFollowsTheSharedGlobals) {
    EXPECT_EQ(ItemType::BOMB.getSkeletonData(), nullptr) << "null before loading";
    // Listed in id order, and by the address of each global so that the test can replace its
    // value.
    SkeletonData** globals[ItemType::kCount] = {
        &g_pBananaData,     &g_pCocoData,       &g_pOrangeData,     &g_pTomatoData, &g_pCarrotData,
        &g_pStrawberryData, &g_pWatermelonData, &g_pMangosteenData, &g_pPeachData,  &g_pCrabAppleData,
        &g_pKnifeData,      &g_pHourglassData,  &g_pBombData,
    };
    // Each element lends its address as a distinct pointer. These are compared and never followed.
    char loaded[ItemType::kCount];
    SkeletonData* saved[ItemType::kCount];
    for (int id = 0; id < ItemType::kCount; ++id) {
        saved[id] = *globals[id];
        *globals[id] = reinterpret_cast<SkeletonData*>(&loaded[id]);
    }
    // Runs after all globals are set. The bomb was already asked once while null, so a type that
    // remembered its first answer would fail here.
    for (int id = 0; id < ItemType::kCount; ++id) {
        EXPECT_EQ(ItemType::getItemType(id)->getSkeletonData(), reinterpret_cast<SkeletonData*>(&loaded[id]))
            << ItemType::getItemType(id)->getName();
    }
    // The addresses used above die with this function, so the old values must go back. The checks
    // before this are EXPECTs, which do not leave the test early and skip it.
    for (int id = 0; id < ItemType::kCount; ++id) *globals[id] = saved[id];
}
