/*
 * Checks how a level's screen is chosen and how the scripted start of a tutorial behaves, using
 * the real level screen on a fresh progress record. The record's played flags decide which
 * tutorial class createScene builds, and that screen then supplies the board's item types, the
 * touch areas and the hand's path. Opening a level only shows the start panel; the script begins
 * when play is pressed, and its touches count once the overlay has faded in. Times are counted in
 * frames, 60 to the second.
 */
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/action/Action.h"
#include "tutorials/BombTutorial.h"
#include "tutorials/HandTutorial.h"
#include "tutorials/HourglassTutorial.h"
#include "tutorials/KnifeTutorial.h"
#include "tutorials/RectangleShape.h"
#include "tutorials/TutorialFixture.h"

namespace {
// Each value is a bit of its own, so one number can say which tutorials have been played.
enum Played { NONE = 0, HAND = 1, KNIFE = 2, BOMB = 4, HOURGLASS = 8 };

const char* screenName(const MainGameScene* layer) {
    if (dynamic_cast<const HandTutorial*>(layer)) return "hand";
    if (dynamic_cast<const KnifeTutorial*>(layer)) return "knife";
    if (dynamic_cast<const BombTutorial*>(layer)) return "bomb";
    if (dynamic_cast<const HourglassTutorial*>(layer)) return "hourglass";
    // A dynamic_cast of null gives null, so a missing layer falls through all four tests and ends
    // here as "none".
    return layer ? "plain" : "none";
}

// The hand tutorial comes first on any level, even 32, until it has been played. Level 14 draws
// knives and bombs: it gets the knife tutorial first, then the bomb one once the knife flag is
// set. Peaches alone, as on level 16, bring no tutorial.
TEST_F(TutorialTest, EachLevelGetsTheFirstTutorialDue) {
    // Level 1 draws plain fruit only, 4 bombs, 11 knives, 14 both, 16
    // peaches, 32 hourglasses and peaches.
    struct Case {
        int played;
        int level;
        const char* screen;
    } cases[] = {
        {NONE, 1, "hand"},       {NONE, 32, "hand"},          {HAND, 1, "plain"},
        {HAND, 4, "bomb"},       {HAND, 11, "knife"},         {HAND, 14, "knife"},
        {HAND | KNIFE, 14, "bomb"}, {HAND | KNIFE, 11, "plain"}, {HAND, 16, "plain"},
        {HAND, 32, "hourglass"}, {HAND | HOURGLASS, 32, "plain"},
    };
    for (const Case& c : cases) {
        // All four flags are written in each round, so nothing is left over from the case before.
        theUserData.setPlayedHandTutorial(c.played & HAND);
        theUserData.setPlayedKnifeTutorial(c.played & KNIFE);
        theUserData.setPlayedBombTutorial(c.played & BOMB);
        theUserData.setPlayedHourglassTutorial(c.played & HOURGLASS);
        SceneNode* scene = MainGameScene::createScene(c.level);
        ASSERT_NE(scene, nullptr);
        EXPECT_STREQ(screenName(dynamic_cast<MainGameScene*>(scene->getChildren().front())), c.screen)
            << "level " << c.level << ", played " << c.played;
        // The scene is only inspected, never run; draining here keeps the screens of finished
        // cases from piling up in the pool.
        AutoreleasePool::getInstance().drain();
    }
}

TEST_F(TutorialTest, TheScriptsBoardIsDealtAfreshUntilItHasRun) {
    auto* tutorial = dynamic_cast<HandTutorial*>(open(1));
    ASSERT_NE(tutorial, nullptr);
    for (int row = 0; row < Tutorial::kRows; ++row)
        for (int column = 0; column < Tutorial::kColumns; ++column)
            EXPECT_EQ(board()->getItem(row, column)->getItemType(), tutorial->getInitType(row, column));

    // Each call deals again into the same table, so a pointer kept from an earlier call sees the
    // new deal.
    const ItemType*** table = tutorial->getInitTypes();
    bool moved = false;
    // A random deal may land on the same line again, so one repeat proves nothing; a single change
    // within 20 deals is enough.
    for (int deal = 0; deal < 20 && !moved; ++deal) {
        int row = tutorial->getLineRow();
        int column = tutorial->getLineFirstColumn();
        EXPECT_EQ(tutorial->getInitTypes(), table);  // one table, refilled
        moved = row != tutorial->getLineRow() || column != tutorial->getLineFirstColumn();
    }
    EXPECT_TRUE(moved);

    tutorial->setPlayedTutorial(true);
    // Null tells the caller that there is no scripted board any more.
    EXPECT_EQ(tutorial->getInitTypes(), nullptr);
}

TEST_F(TutorialTest, TouchAreasCoverCellsInEitherOrder) {
    Tutorial* tutorial = dynamic_cast<Tutorial*>(open(1));
    ASSERT_NE(tutorial, nullptr);
    auto rect = [](Shape* shape) { return static_cast<RectangleShape*>(shape)->getRect(); };
    // Cells are 70 points wide, so half a cell off the centre gives the bottom-left corner. It
    // serves all the areas below, because (2,3) is the lowest row and the leftmost column in each
    // of them.
    Point corner = centre(2, 3) - Point(35, 35);
    EXPECT_EQ(rect(tutorial->getShape(2, 3)), Rect(corner.x, corner.y, 70, 70));
    EXPECT_EQ(rect(tutorial->getHorizontalShape(2, 5, 3)), rect(tutorial->getHorizontalShape(2, 3, 5)));
    // Columns 3 to 5 include both ends, three cells or 210 points.
    EXPECT_EQ(rect(tutorial->getHorizontalShape(2, 3, 5)), Rect(corner.x, corner.y, 210, 70));
    EXPECT_EQ(rect(tutorial->getVerticalShape(4, 2, 3)), Rect(corner.x, corner.y, 70, 210));
    EXPECT_EQ(rect(tutorial->getShape(4, 5, 2, 3)), Rect(corner.x, corner.y, 210, 210));
}

TEST_F(TutorialTest, TheHandMovesAtTwoHundredPointsASecondAtMostASecondASegment) {
    Tutorial* tutorial = dynamic_cast<Tutorial*>(open(1));
    ASSERT_NE(tutorial, nullptr);
    Sprite* hand = Sprite::create();
    hand->setOpacity(0);
    tutorial->addChild(hand);
    // At 200 points a second the first segment would take 1.5 s and is capped at 1 s; the second
    // takes 100 / 200 = 0.5 s. One round lasts 1 + 1 + 0.5 + 1 + 1 = 4.5 s, so the moment at 5.0 s
    // is halfway through the second fade-in, back at the first point.
    hand->runAction(tutorial->getHandAction(Point(0, 0), Point(300, 0), Point(300, 100)));
    // Fade in over 1 s, 300 points in 1 s, 100 points in 0.5 s, fade out
    // over 1 s, wait 1 s, again.
    struct Moment {
        float time;
        Point at;
        int opacity;
    } moments[] = {{0.5f, {0, 0}, 128}, {1.5f, {150, 0}, 255}, {2.25f, {300, 50}, 255},
                   {3.0f, {300, 100}, 128}, {4.25f, {300, 100}, 0}, {5.0f, {0, 0}, 128}};
    float elapsed = 0;
    for (const Moment& m : moments) {
        // The moments are absolute, so only the difference is stepped. Rounding keeps a product
        // just below a whole number from losing a frame.
        step(static_cast<int>(std::lround((m.time - elapsed) * kSecond)));
        elapsed = m.time;
        EXPECT_NEAR(hand->getPositionX(), m.at.x, 4) << m.time;
        EXPECT_NEAR(hand->getPositionY(), m.at.y, 4) << m.time;
        // A fade changes the opacity by 255 / 60, about 4, per frame, so 6 leaves room for one
        // frame of drift.
        EXPECT_NEAR(hand->getOpacity(), m.opacity, 6) << m.time;
    }
}

TEST_F(TutorialTest, TouchesAreSwallowedWhileTheOverlayFadesIn) {
    auto* tutorial = dynamic_cast<HandTutorial*>(open(1));
    ASSERT_NE(tutorial, nullptr);
    // The fixture's startTutorial would step past the fade, so the level is opened and started by
    // hand here.
    pressPlay();
    EXPECT_TRUE(tutorial->isPaused());
    EXPECT_EQ(tutorial->getStep(), 1);
    EXPECT_EQ(tutorial->getOverlay()->getLocalZOrder(), Tutorial::kOverlayZ);
    // Half a second is in the middle of the fade, so the drag below falls while touches are still
    // blocked.
    step(kSecond / 2);
    int row = tutorial->getLineRow();
    std::vector<Cell> line;
    for (int column = tutorial->getLineFirstColumn(); column <= tutorial->getLineLastColumn(); ++column)
        line.push_back({row, column});
    Item* first = item(line.front());
    drag(line);
    step(kSecond);
    // The same object in the same cell shows that the drag along the scripted line cleared
    // nothing. The checks after it show that the step did not advance and that touches came on
    // once the fade was over.
    EXPECT_EQ(item(line.front()), first);
    EXPECT_EQ(tutorial->getStep(), 1);
    EXPECT_TRUE(tutorial->getTouchBlocker()->isTouchEnabled());
    EXPECT_EQ(tutorial->getOverlay()->getOpacity(), Tutorial::kOverlayOpacity);
}
}  // namespace
