/*
 * Builds each map page with all its levels open and checks that the stars of each level lie within
 * the shelf under its fruit. The scene tree is walked once to gather level items and shelf
 * sprites; each item is then matched to a shelf by its fruit's drawn box, and its other drawn
 * children are taken as stars.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "layout/RealContent.h"
#include "layout/ScreenBox.h"
#include "levelplay/UserData.h"
#include "shell/MapItem.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"

namespace {

// The map's stars as a player sees them: every open level's three stars lie
// on the shelf of its row (in both themes), not across its edge.
struct Page {
    const char* name;
    Scene* (*create)();
};
const Page kPages[] = {{"MapScene", &MapScene::createScene}, {"MapScene1", &MapScene1::createScene}};

// Shelves are known only by their untransformed content width, compared exactly, so a shelf
// picture of another width would not be found.
void collect(SceneNode* node, std::vector<MapItem*>& items, std::vector<Sprite*>& shelves, float shelfWidth) {
    if (auto* item = dynamic_cast<MapItem*>(node)) {
        items.push_back(item);
        // Stopping here keeps an item's own sprites from being taken for shelves.
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && sprite->getContentSize().width == shelfWidth) shelves.push_back(sprite);
    for (SceneNode* child : node->getChildren()) collect(child, items, shelves, shelfWidth);
}

class MapLayoutTest : public ::testing::TestWithParam<Page> {};

TEST_P(MapLayoutTest, EveryOpenLevelsStarsLieOnItsShelf) {
    RealContent content(Size(540, 960));
    // Set before the page is created, so that its items come up unlocked, as asserted below.
    theUserData.setLastLevel(99);
    Director::getInstance().runWithScene(GetParam().create());
    Director::getInstance().step(1.0f / 60);

    std::vector<MapItem*> items;
    std::vector<Sprite*> shelves;
    collect(Director::getInstance().getRunningScene(), items, shelves, 440);
    // Guards the loop below, which would pass without checking anything if no item were found.
    ASSERT_EQ(items.size(), 20u);
    ASSERT_EQ(shelves.size(), 5u);
    for (MapItem* item : items) {
        ASSERT_TRUE(item->isUnlocked()) << item->getLevel();
        Rect fruit = ScreenBox::drawn(item->getFruit());
        const Sprite* shelf = nullptr;
        for (Sprite* s : shelves)
            if (ScreenBox::overlap(ScreenBox::drawn(s), fruit)) shelf = s;
        ASSERT_NE(shelf, nullptr) << "level " << item->getLevel() << " stands on no shelf";
        Rect onShelf = ScreenBox::drawn(const_cast<Sprite*>(shelf));
        int stars = 0;
        for (SceneNode* child : item->getChildren()) {
            if (child == item->getFruit()) continue;
            Rect star = ScreenBox::drawn(child);
            // Children that draw nothing, such as hidden ones, have an empty box and must not
            // count towards the three stars.
            if (ScreenBox::isEmpty(star)) continue;
            ++stars;
            EXPECT_TRUE(ScreenBox::inside(star, onShelf))
                << "a star of level " << item->getLevel() << " at " << ScreenBox::describe(star)
                << " is not on its shelf " << ScreenBox::describe(onShelf);
        }
        EXPECT_EQ(stars, 3) << item->getLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(BothThemes, MapLayoutTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page>& info) { return std::string(info.param.name); });

}  // namespace
