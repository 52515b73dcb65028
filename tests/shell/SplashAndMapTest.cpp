/*
 * Checks the splash screen's timed change to the title, and then the level map pages. The splash
 * test runs the frame loop itself at several frame lengths. The map tests put a page on the
 * director, let one step make it the running scene, and read its items or call its handlers. The
 * last test follows the back key from each page through the transition to the layer that arrives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShellTestSupport.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "engine/scene/Sprite.h"
#include "shell/MainMenuScene.h"
#include "shell/MapItem.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"
#include "shell/MapScene2.h"
#include "shell/MapScene3.h"
#include "shell/MapScene4.h"
#include "shell/MapScene5.h"
#include "shell/SplashScene.h"

namespace {

class SplashTest : public ShellFixture {};

TEST_F(SplashTest, SwitchesToTheTitleOnceJustAfterTwoSeconds) {
    // The lengths run from a sixtieth of a second to 2.5 s, where a single frame is longer than
    // the whole display time.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.3f, 2.5f}) {
        SCOPED_TRACE(dt);
        // The list lasts through all four rounds, and the count at the end is meant for this round
        // alone.
        views.clear();
        Scene* splash = SplashScene::createScene();
        director().runWithScene(splash);
        // A step of no length makes the splash the running scene without using up its time; the
        // loop below needs it to be running.
        step(1, 0);
        float elapsed = 0;
        // The limit of 10 s ends the loop if no switch comes, and the checks after it then fail.
        while (director().getRunningScene() == splash && elapsed < 10) {
            step(1, dt);
            elapsed += dt;
        }
        // The switch is asked for in the frame that passes 2 s and made in the next.
        EXPECT_GT(elapsed, SplashScene::SHOW_SECONDS);
        // With frames of 0.3 s, 2 s are passed at 2.1 and the new scene is seen at 2.4, within the
        // allowed 2.6. The small extra takes up the rounding of the summed floats.
        EXPECT_LE(elapsed, SplashScene::SHOW_SECONDS + 2 * dt + 1e-4f);
        EXPECT_NE(dynamic_cast<TransitionFade*>(director().getRunningScene()), nullptr);
        // Six steps of a second each outlast the fade, so the title's scene is then the running
        // one.
        step(6, 1);
        EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
        // More than one would mean that the splash had asked for the title again in a later frame.
        EXPECT_EQ(std::count(views.begin(), views.end(), "HomeScreen"), 1);
    }
}

class MapTest : public ShellFixture {
protected:
    // The same type makes the scene and is looked for on it, so a scene that holds another layer
    // gives null.
    template <class Page>
    Page* showPage() {
        director().runWithScene(Page::createScene());
        step();
        return runningLayer<Page>();
    }
};

TEST_F(MapTest, FreshRecordOpensOnlyTheFirstLevel) {
    MapScene* page = showPage<MapScene>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getItems().size(), 20u);
    const Size win = director().getWinSize();
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        const MapItem* item = page->getItems()[n];
        EXPECT_EQ(item->getLevel(), n + 1);
        EXPECT_EQ(item->getActionID(), n + 1);
        EXPECT_EQ(item->isUnlocked(), n == 0);
        EXPECT_EQ(item->getNumber() != nullptr, n == 0);
        // The outer columns lie 156 to either side of the middle. The last item, n = 19, is in
        // column 3 and row 4, which gives width / 2 + 156 and a height of 200.
        EXPECT_FLOAT_EQ(item->getPositionX(), win.width / 2 - 156 + 104 * (n % 4));
        EXPECT_FLOAT_EQ(item->getPositionY(), 804 - 151 * (n / 4));
    }
    const MapItem* first = page->getItems()[0];
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(first->getStarFrame(k), "NgoiSaoDen.png");
    // A locked level has no star frame at all, while the open one above has three unlit ones.
    EXPECT_EQ(page->getItems()[1]->getStarFrame(1), "");
    EXPECT_EQ(views, std::vector<std::string>{"MapScreen"});
}

TEST_F(MapTest, ProgressShowsStarsAndDigits) {
    // Opens the levels up to 100, the last item on this page, which supplies the three-digit
    // number checked below.
    theUserData.setLastLevel(99);
    // The index is one less than the level, so these are the stars of levels 81 and 82; level 83
    // stays without.
    theUserData.setNumberOfStars(80, 2);
    theUserData.setNumberOfStars(81, 3);
    MapScene4* page = showPage<MapScene4>();
    ASSERT_NE(page, nullptr);
    const auto& items = page->getItems();
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0]->getLevel(), 81);
    const char* expected[][3] = {{"NgoiSaoVang.png", "NgoiSaoVang.png", "NgoiSaoDen.png"},
                                 {"NgoiSaoVang.png", "NgoiSaoVang.png", "NgoiSaoVang.png"},
                                 {"NgoiSaoDen.png", "NgoiSaoDen.png", "NgoiSaoDen.png"}};
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(items[i]->getStarFrame(k), expected[i][k - 1]) << i << " " << k;

    // 81: two digits meeting at the number node's centre.
    SceneNode* two = items[0]->getNumber();
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->getChildrenCount(), 2u);
    EXPECT_EQ(two->getChildren()[0]->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(two->getChildren()[1]->getAnchorPoint(), Point(0, 0.5f));
    // 100: three digits 10 apart.
    SceneNode* three = items[19]->getNumber();
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(three->getChildren()[i]->getPositionX(), -10.0f + 10 * i);
}

TEST_F(MapTest, LockedLevelLeavesThePageAndComingSoonOffersNone) {
    MapScene* page = showPage<MapScene>();
    ASSERT_NE(page, nullptr);
    Scene* before = director().getRunningScene();
    // Does what a tap on level 5 would ask for, by passing its id straight to the handler. The
    // record is fresh, so the level is locked.
    page->onActionPerformed(nullptr, 5);
    // A change is asked for in one frame and made in the next, so two steps are enough to see one.
    step(2);
    EXPECT_EQ(director().getRunningScene(), before);
    EXPECT_TRUE(events.empty());

    // The first page has already reported "MapScreen"; without this the comparison below would
    // find two views.
    views.clear();
    MapScene5* last = showPage<MapScene5>();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->getItems().empty());
    EXPECT_EQ(views, std::vector<std::string>{"MapScreen-Comingsoon"});
}

// There is no slide from the right, as the back key does not lead to a higher page in the table
// below.
enum class Arrival { Fade, FromLeft };

// The member hides tells whether the page is invisible as soon as the key has been handled, and
// isDestination is tried on the layer that arrives.
struct BackCase {
    const char* page;
    Scene* (*create)();
    Arrival arrival;
    bool hides;
    bool (*isDestination)(SceneNode*);
};

template <class T>
bool is(SceneNode* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

TEST_F(MapTest, BackKeyFollowsThePageTable) {
    // MapScene1 goes back to the main menu and not to MapScene; from MapScene2 on, the key leads
    // to the page before. The last two pages slide, and MapScene5, which has no levels, stays
    // visible.
    const BackCase cases[] = {
        {"MapScene", &MapScene::createScene, Arrival::Fade, true, &is<MainMenuScene>},
        {"MapScene1", &MapScene1::createScene, Arrival::Fade, true, &is<MainMenuScene>},
        {"MapScene2", &MapScene2::createScene, Arrival::Fade, true, &is<MapScene1>},
        {"MapScene3", &MapScene3::createScene, Arrival::Fade, true, &is<MapScene2>},
        {"MapScene4", &MapScene4::createScene, Arrival::FromLeft, true, &is<MapScene3>},
        {"MapScene5", &MapScene5::createScene, Arrival::FromLeft, false, &is<MapScene4>},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.page);
        director().runWithScene(c.create());
        step();
        // Asks for the common base, so one line serves all six pages.
        MapPage* page = runningLayer<MapPage>();
        ASSERT_NE(page, nullptr);
        // Holds the page through the visibility check and the scene change, and is paired with the
        // release below. An ASSERT between the two would return early and leave the page retained.
        page->retain();
        director().dispatchKey(KeyCode::Back, true);
        director().dispatchKey(KeyCode::Back, false);
        EXPECT_EQ(page->isVisible(), !c.hides);
        // One step starts the transition, which is then the running scene and can be told by its
        // type.
        step();
        Scene* shown = director().getRunningScene();
        if (c.arrival == Arrival::Fade)
            EXPECT_NE(dynamic_cast<TransitionFade*>(shown), nullptr);
        else
            EXPECT_NE(dynamic_cast<TransitionSlideInL*>(shown), nullptr);
        // Given up before the long run, so that the page can go with its old scene when the
        // transition ends.
        page->release();
        step(120);
        Scene* arrived = director().getRunningScene();
        ASSERT_NE(arrived, nullptr);
        ASSERT_FALSE(arrived->getChildren().empty());
        EXPECT_TRUE(c.isDestination(arrived->getChildren().front()));
    }
}

}  // namespace
