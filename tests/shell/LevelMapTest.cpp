/*
 * Drives the level map pages as a player would: it shows a page for a chosen progress record, taps
 * items and arrows or presses the back key, and checks the screens, sounds and analytics that
 * follow. A scene change is checked in two stages, first the kind of transition just after the
 * request, then the layer that stands there when the transition is over. The arrow and back key
 * tests walk one shared table of pages. The progress record and the director are shared state, so
 * a test sets the progress it depends on before it shows a page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/Stage.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "levelplay/MainGameScene.h"
#include "shell/MainMenuScene.h"
#include "shell/MapItem.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"
#include "shell/MapScene2.h"
#include "shell/MapScene3.h"
#include "shell/MapScene4.h"
#include "shell/MapScene5.h"
#include "support/LogCapture.h"
#include "support/NodeSearch.h"
#include "support/ShellFixture.h"

namespace {

using Strings = std::vector<std::string>;

// A function template, so that &is<MapScene1> can stand in a table as a plain function pointer. A
// null node answers false, which turns an arrival without a layer into a failed check.
template <class T>
bool is(SceneNode* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

// FromLeft is the slide towards lower levels and FromRight the one towards higher levels. Fade
// covers the menu, the play screen and the back key on the earlier pages.
enum class Arrival { Fade, FromLeft, FromRight };

// The transition is itself the running scene while it lasts, so this holds only between its start
// and its end.
bool arrivesBy(Scene* shown, Arrival arrival) {
    switch (arrival) {
        case Arrival::Fade: return is<TransitionFade>(shown);
        case Arrival::FromLeft: return is<TransitionSlideInL>(shown);
        case Arrival::FromRight: return is<TransitionSlideInR>(shown);
    }
    return false;
}

class MapTest : public ShellFixture {
protected:
    // Items are found by level and not by index, since the pages start at different levels: index
    // 0 is level 1 on MapScene but 81 on MapScene4. ADD_FAILURE records a miss without ending the
    // test, so the caller then goes on with null.
    MapItem* item(MapPage* page, int level) const {
        for (MapItem* candidate : page->getItems())
            if (candidate->getLevel() == level) return candidate;
        ADD_FAILURE() << "no item for level " << level;
        return nullptr;
    }

    // After a scene change has been asked for: how the next scene arrives,
    // and the layer it brings once it has.
    SceneNode* arrive(Arrival arrival) {
        // The change is made in the step after the request, so one step is enough to catch the
        // transition itself.
        step();
        EXPECT_TRUE(arrivesBy(director().getRunningScene(), arrival));
        // These steps outlast the transition, after which the running scene is the one it brought.
        step(120);
        Scene* arrived = director().getRunningScene();
        return arrived && !arrived->getChildren().empty() ? arrived->getChildren().front() : nullptr;
    }
};

TEST_F(MapTest, FreshRecordOpensOnlyTheFirstLevel) {
    MapScene* page = show<MapScene>(&MapScene::createScene);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getItems().size(), 20u);
    const Size win = director().getWinSize();
    // The record is fresh, so n == 0 is the one item that is open and carries a number.
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        const MapItem* item = page->getItems()[n];
        EXPECT_EQ(item->getLevel(), n + 1);
        EXPECT_EQ(item->getActionID(), n + 1);
        EXPECT_EQ(item->isUnlocked(), n == 0);
        EXPECT_EQ(item->getNumber() != nullptr, n == 0);
        // Four columns 104 apart and rows 151 apart, counted downwards. For n = 5, level 6, the
        // column is 1 and the row is 1, which gives width / 2 - 52 and a height of 653.
        EXPECT_FLOAT_EQ(item->getPositionX(), win.width / 2 - 156 + 104 * (n % 4));
        EXPECT_FLOAT_EQ(item->getPositionY(), 804 - 151 * (n / 4));
        EXPECT_EQ(item->getContentSize(), item->getFruit()->getContentSize());
    }
    const MapItem* first = page->getItems()[0];
    // An open level without stars still has a frame in all three places. That tells it from a
    // locked one, whose frame name is empty.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(first->getStarFrame(k), "NgoiSaoDen.png");
    // A locked item shows the closed fruit alone.
    const MapItem* locked = page->getItems()[1];
    EXPECT_EQ(locked->getStarFrame(1), "");
    EXPECT_EQ(locked->getChildrenCount(), 1u);
    EXPECT_EQ(locked->getFruit()->getChildrenCount(), 0u);
    EXPECT_EQ(views(), Strings{"MapScreen"});
}

TEST_F(MapTest, ProgressShowsStarsAndDigits) {
    // With 99 as the last level, level 100 is open as well, so the last item on the page has
    // digits to check.
    theUserData.setLastLevel(99);
    // Stars are stored from index 0 while levels count from 1: index 80 belongs to level 81, the
    // first item here.
    theUserData.setNumberOfStars(80, 2);
    theUserData.setNumberOfStars(81, 3);
    MapScene4* page = show<MapScene4>(&MapScene4::createScene);
    ASSERT_NE(page, nullptr);
    const auto& items = page->getItems();
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0]->getLevel(), 81);
    // One row for each of the first three items. Stars fill up from the first place, so two stars
    // leave the third place unlit; level 83 has no stars recorded.
    const char* expected[][3] = {{"NgoiSaoVang.png", "NgoiSaoVang.png", "NgoiSaoDen.png"},
                                 {"NgoiSaoVang.png", "NgoiSaoVang.png", "NgoiSaoVang.png"},
                                 {"NgoiSaoDen.png", "NgoiSaoDen.png", "NgoiSaoDen.png"}};
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(items[i]->getStarFrame(k), expected[i][k - 1]) << i << " " << k;

    // 81: two digits meeting at the number node's centre.
    SceneNode* two = items[0]->getNumber();
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->getChildrenCount(), 2u);
    // Anchor x 1 lets the 8 extend to the left of its position, and 0 lets the 1 extend to the
    // right of its own.
    EXPECT_EQ(two->getChildren()[0]->getAnchorPoint(), Point(1, 0.5f));
    EXPECT_EQ(two->getChildren()[1]->getAnchorPoint(), Point(0, 0.5f));
    // 100: three digits 10 apart.
    SceneNode* three = items[19]->getNumber();
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->getChildrenCount(), 3u);
    // The positions are -10, 0 and 10, so the middle digit sits at the centre.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(three->getChildren()[i]->getPositionX(), -10.0f + 10 * i);
}

TEST_F(MapTest, UnlockedLevelTapOpensItsPlayScreenWithTheSoundAndTheEvent) {
    struct Case {
        Scene* (*createScene)();
        int level;
        int stars;
        const char* log;
        const char* event;
    };
    // The log pads the level to two digits, "Map 01", while the event does not, "Level 1". The
    // last part of the event is the number of stars the level already has.
    const Case cases[] = {
        {&MapScene::createScene, 1, 0, "Map 01", "MapScene|ChooseLevel|Level 1|0"},
        {&MapScene2::createScene, 45, 2, "Map 45", "MapScene2|ChooseLevel|Level 45|2"},
        {&MapScene3::createScene, 63, 3, "Map 63", "MapScene3|ChooseLevel|Level 63|3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh record keeps an earlier case from opening levels for this one. For level 45 the
        // last level is 44 and the stars go to index 44, so the tapped level is the highest open
        // one.
        theUserData = UserData();
        theUserData.setLastLevel(c.level - 1);
        theUserData.setNumberOfStars(c.level - 1, c.stars);
        MapPage* page = show<MapPage>(c.createScene);
        ASSERT_NE(page, nullptr);
        // Showing the page reports a view of its own, so the lists are emptied here to hold just
        // what the tap causes.
        clearAnalytics();
        clearSounds();
        LogCapture log;

        tap(item(page, c.level));
        EXPECT_TRUE(log.has(c.log));
        EXPECT_EQ(effects(), Strings{"sounds/validlevelselect.mp3"});
        EXPECT_EQ(events(), Strings{c.event});
        auto* screen = dynamic_cast<MainGameScene*>(arrive(Arrival::Fade));
        ASSERT_NE(screen, nullptr);
        // The stage file is loaded a second time, apart from the play screen, and compared field
        // by field. This shows that the tap on level 45 opened stages/stage45.plist and not some
        // other stage.
        Stage stage;
        ASSERT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(c.level) + ".plist").c_str()));
        EXPECT_EQ(screen->getStage().getTarget(), stage.getTarget());
        EXPECT_EQ(screen->getStage().getTarget3(), stage.getTarget3());
        EXPECT_EQ(screen->getStage().getTime(), stage.getTime());
        EXPECT_EQ(screen->getStage().getActionCount(), stage.getActionCount());
    }
}

// Content in front of the game's own, for as long as it lives.
struct ShadowingContent {
    TemporaryDirectory directory;
    // A member initialiser runs before the constructor body, so this holds the roots as they were
    // before the new one is put in front.
    std::vector<std::string> savedRoots = FileUtils::getInstance().getSearchRoots();

    explicit ShadowingContent(const std::string& name, const std::string& contents) {
        std::filesystem::path path = directory.file(name);
        // The name may contain directories, as "stages/stage1.plist" does, and ofstream does not
        // create them.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the roots change.
        std::ofstream(path) << contents;
        std::vector<std::string> roots = savedRoots;
        // The saved roots stay behind the new one, so files that are not shadowed can still be
        // found.
        roots.insert(roots.begin(), directory.path);
        FileUtils::getInstance().setSearchRoots(roots);
    }
    // The destructor body runs before the directory member is destroyed, so the roots no longer
    // name the directory when it is deleted.
    ~ShadowingContent() { FileUtils::getInstance().setSearchRoots(savedRoots); }
};

TEST_F(MapTest, LockedOrUnplayableLevelTapIsRefused) {
    struct Case {
        int level;
        bool stageBroken;
        bool sound;
    };
    // Level 5 is locked in the fresh record and is tried with and without sound. Level 1 is open,
    // but its stage file cannot be read as a stage.
    for (const Case& c : {Case{5, false, true}, Case{5, false, false}, Case{1, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.level << (c.stageBroken ? " broken" : "") << (c.sound ? " sound" : ""));
        theUserData.setSoundOn(c.sound);
        MapScene* page = show<MapScene>(&MapScene::createScene);
        ASSERT_NE(page, nullptr);
        Scene* before = director().getRunningScene();
        clearAnalytics();
        clearSounds();

        if (c.stageBroken) {
            // The shadowing ends with this block, so the broken file is in front during the tap
            // and the usual roots are back before the checks.
            ShadowingContent broken("stages/stage1.plist", "not a stage");
            tap(item(page, c.level));
        } else {
            tap(item(page, c.level));
        }
        // The texts are collected anew at each call, so the same check serves before and after the
        // wait. For the locked level it must answer false both times.
        auto noticed = [page] {
            std::vector<std::string> shown = texts(page);
            return std::find(shown.begin(), shown.end(), "Level 1 cannot be opened") != shown.end();
        };
        EXPECT_EQ(noticed(), c.stageBroken) << "a short notice says why nothing opens";
        step(150);
        EXPECT_FALSE(noticed()) << "and goes away by itself";
        // Comparing the scene itself also rules out a transition, which would be another running
        // scene.
        EXPECT_EQ(director().getRunningScene(), before);
        EXPECT_EQ(effects(), c.sound ? Strings{"sounds/invalidlevelselect.mp3"} : Strings{});
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(views().empty());
    }
}

TEST_F(MapTest, PressFeedbackFollowsTheFingerAndEndsAtRest) {
    // What the press moves: the number node's scale on an open level, the
    // closed fruit's height on a locked one.
    struct Case {
        int level;
        float (*look)(const MapItem&);
        float pressed;
        float rest;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case. A press
    // scales the open level's number from 1 to 1.2 and lifts the locked fruit from 49 to 54.
    const Case cases[] = {
        {1, [](const MapItem& i) { return i.getNumber()->getScale(); }, 1.2f, 1.0f},
        {2, [](const MapItem& i) { return i.getFruit()->getPositionY(); }, 54, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MapScene* page = show<MapScene>(&MapScene::createScene);
        ASSERT_NE(page, nullptr);
        MapItem* target = item(page, c.level);
        Scene* before = director().getRunningScene();
        clearAnalytics();
        {
            // The finger is down from here until the block ends. It leaves the item, comes back
            // and leaves again, so the feedback has to follow it both ways.
            Finger finger(centreOf(target));
            step(6);
            EXPECT_FLOAT_EQ(c.look(*target), c.pressed);
            finger.move(centreOf(target) + Point(200, 0));
            step(6);
            EXPECT_FLOAT_EQ(c.look(*target), c.rest);
            finger.move(centreOf(target));
            step(6);
            EXPECT_FLOAT_EQ(c.look(*target), c.pressed);
            // The finger has to be outside before the block ends: lifted over level 1 it would be
            // a tap and open the level.
            finger.move(centreOf(target) + Point(200, 0));
        }  // lifted outside: no tap
        step(6);
        EXPECT_FLOAT_EQ(c.look(*target), c.rest);
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(director().getRunningScene(), before);

        // A quick press: the release stops the press before it is done.
        Finger quick(centreOf(target));
        step();
        quick.move(centreOf(target) + Point(200, 0));
        step(12);
        EXPECT_FLOAT_EQ(c.look(*target), c.rest);
    }
}

// The three functions are tried on the layer that arrives. A null isRight means the page has no
// right arrow. The member back is the transition of the back key alone; the arrow test works out
// the left arrow's itself.
struct PageCase {
    const char* page;
    Scene* (*createScene)();
    bool (*isLeft)(SceneNode*);
    bool (*isRight)(SceneNode*);
    bool (*isBack)(SceneNode*);
    Arrival back;
};

// The back key does not simply repeat the left arrow: on MapScene1 the arrow leads to MapScene and
// the key to the main menu. MapScene2 and MapScene3 have the same target for both, but the key
// fades where the arrow slides.
const PageCase kPages[] = {
    {"MapScene", &MapScene::createScene, &is<MainMenuScene>, &is<MapScene1>, &is<MainMenuScene>, Arrival::Fade},
    {"MapScene1", &MapScene1::createScene, &is<MapScene>, &is<MapScene2>, &is<MainMenuScene>, Arrival::Fade},
    {"MapScene2", &MapScene2::createScene, &is<MapScene1>, &is<MapScene3>, &is<MapScene1>, Arrival::Fade},
    {"MapScene3", &MapScene3::createScene, &is<MapScene2>, &is<MapScene4>, &is<MapScene2>, Arrival::Fade},
    {"MapScene4", &MapScene4::createScene, &is<MapScene3>, &is<MapScene5>, &is<MapScene3>, Arrival::FromLeft},
    {"MapScene5", &MapScene5::createScene, &is<MapScene4>, nullptr, &is<MapScene4>, Arrival::FromLeft},
};

TEST_F(MapTest, ArrowsFollowThePageTable) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.page);
        MapPage* page = show<MapPage>(c.createScene);
        ASSERT_NE(page, nullptr);
        // The page without levels has its way back under another id, so looking for LEFT_ARROW
        // there would find nothing.
        const int leftId = page->hasLevels() ? MapPage::LEFT_ARROW : MapPage::COMING_SOON_BACK;
        AbstractButton* left = findButton(page, leftId);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(findButton(page, MapPage::RIGHT_ARROW) != nullptr, c.isRight != nullptr);
        tap(left);
        // The first page's left arrow leaves the map for the menu and fades; the others slide to
        // the page before.
        const Arrival leftArrival = std::string(c.page) == "MapScene" ? Arrival::Fade : Arrival::FromLeft;
        EXPECT_TRUE(c.isLeft(arrive(leftArrival)));
        if (!c.isRight) continue;

        // The left arrow has led away from the page, so it is shown afresh and the old pointer is
        // not used again.
        page = show<MapPage>(c.createScene);
        ASSERT_NE(page, nullptr);
        tap(findButton(page, MapPage::RIGHT_ARROW));
        EXPECT_TRUE(c.isRight(arrive(Arrival::FromRight)));
    }
}

TEST_F(MapTest, BackKeyFollowsThePageTable) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.page);
        // Effects are recorded only with sound on, as the refused tap shows, and this test expects
        // one.
        theUserData.setSoundOn(true);
        MapPage* page = show<MapPage>(c.createScene);
        ASSERT_NE(page, nullptr);
        const bool hides = page->hasLevels();
        // The extra reference keeps the page alive for the check after the key, whatever the scene
        // change does with it. No ASSERT may stand between here and release, as it would leave the
        // page retained.
        page->retain();
        clearSounds();
        director().dispatchKey(KeyCode::Back, true);
        director().dispatchKey(KeyCode::Back, false);
        // No step has run yet, so a page with levels must hide while the key is handled, before
        // the transition starts.
        EXPECT_EQ(page->isVisible(), !hides);
        EXPECT_EQ(effects(), hides ? Strings{"sounds/effect2.ogg"} : Strings{});
        page->release();
        EXPECT_TRUE(c.isBack(arrive(c.back)));
    }
}

TEST_F(MapTest, ComingSoonPageOffersNoLevel) {
    MapScene5* last = show<MapScene5>(&MapScene5::createScene);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->getItems().empty());
    EXPECT_EQ(findButton(last, MapPage::COMING_SOON_BACK)->getLocalZOrder(), 25);
    // Its other ids, level numbers among them, do nothing.
    Scene* before = director().getRunningScene();
    // The handler is called directly, because the page has no buttons with these ids to tap.
    for (int id : {int(MapPage::LEFT_ARROW), int(MapPage::RIGHT_ARROW), 5}) last->onActionPerformed(nullptr, id);
    step(60);
    EXPECT_EQ(director().getRunningScene(), before);
    EXPECT_EQ(views(), Strings{"MapScreen-Comingsoon"});
}

}  // namespace
