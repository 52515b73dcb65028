/*
 * Plays the knife, bomb and hourglass tutorials with a simulated finger on the real board. A
 * typical test starts a level, checks which cells the overlay lights, makes a wrong gesture that
 * must leave step 1 and the items alone, then the right one, which moves to step 2 and sets the
 * played flag in theUserData. Time passes only through step, counted in frames, so waits are given
 * as parts or multiples of kSecond. At the end the level must behave as plain play.
 */
#include <vector>

#include "board/Direction.h"
#include "engine/scene/Label.h"
#include "tutorials/BombTutorial.h"
#include "tutorials/HourglassTutorial.h"
#include "tutorials/KnifeTutorial.h"
#include "tutorials/TutorialFixture.h"

namespace {
// The knife, bomb and hourglass tutorials come after the hand tutorial.
struct ItemTutorialTest : TutorialTest {
    // The flag is set after the base has prepared its state, so that preparation cannot undo it.
    void SetUp() override {
        TutorialTest::SetUp();
        theUserData.setPlayedHandTutorial(true);
    }
    // The result is indexed by column. Tests compare the pointers, so an item replaced by another
    // of the same type still counts as changed.
    std::vector<Item*> rowItems(int row) const {
        std::vector<Item*> items;
        for (int column = 0; column < Tutorial::kColumns; ++column) items.push_back(board()->getItem(row, column));
        return items;
    }
    // Looks through the screen's children instead of asking the tutorial, so a second label the
    // tutorial had lost track of would be counted too.
    int textLabels() const {
        int n = 0;
        for (SceneNode* child : screen->getChildren())
            if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == "TAP AND HOLD") ++n;
        return n;
    }
};

TEST_F(ItemTutorialTest, TheKnifeCutsOnlyAlongItsRow) {
    auto* tutorial = startTutorial<KnifeTutorial>(11);
    ASSERT_NE(tutorial, nullptr);
    const int row = tutorial->getKnifeRow();
    const int column = tutorial->getKnifeColumn();
    // These bounds keep the cells used below on the board: with the knife in column 4, column + 2
    // is 6, the last one.
    ASSERT_TRUE(row >= 2 && row <= 4 && column >= 2 && column <= 4);
    ASSERT_TRUE(board()->getItem(row, column)->isKnife());
    EXPECT_EQ(litCells(tutorial->getOverlay()).size(), 7u);
    EXPECT_EQ(litCells(tutorial->getOverlay()).front(), std::make_pair(row, 0));
    // The sign of x alone decides, and 0 counts as east. A move far steeper than wide still gives
    // a direction along the row.
    EXPECT_EQ(KnifeTutorial::getRowDirection(Point(0, 30)), &Direction::EAST);
    EXPECT_EQ(KnifeTutorial::getRowDirection(Point(-1, 30)), &Direction::WEST);

    // A drag that begins beside the knife reaches nothing.
    std::vector<Item*> before = rowItems(row);
    drag({{row, column + 1}, {row, column + 2}, {row, 6}});
    EXPECT_EQ(rowItems(row), before);

    // Dragged upwards the knife finds no way: released, the hand starts over.
    Finger finger;
    finger.down(centre(row, column));
    // Seven moves of 20 take the finger 140 up, well away from the knife's row.
    for (int dy = 20; dy <= 140; dy += 20) finger.move(centre(row, column) + Point(0, dy));
    step(kSecond / 2);
    finger.up();
    EXPECT_TRUE(handRestarted(tutorial));
    EXPECT_EQ(tutorial->getStep(), 1);
    EXPECT_EQ(rowItems(row), before);

    // Westwards and off the board: the drag ends there, the cut is made.
    finger.down(centre(row, column));
    Point at = centre(row, column);
    // The finger goes on until it is at least 40 left of the board's position. Step 2 and the
    // played flag are checked before finger.up, so leaving the board must itself finish the
    // gesture.
    while (at.x > board()->getWorldPosition().x - 40) {
        at.x -= 20;
        finger.move(at);
    }
    EXPECT_EQ(tutorial->getStep(), 2);
    EXPECT_TRUE(theUserData.isPlayedKnifeTutorial());
    finger.up();
    // The knife's own cell is among the changed ones; everything to its right must be the very
    // same items.
    for (int c = 0; c <= column; ++c) EXPECT_NE(board()->getItem(row, c), before[c]) << c;
    for (int c = column + 1; c < Tutorial::kColumns; ++c) EXPECT_EQ(board()->getItem(row, c), before[c]) << c;
    step(kSecond + 2);
    expectPlainPlay(tutorial);

    // The board chooses the knife's direction itself again.
    step(kSecond);
    // Rows count upwards, so a knife in row 1 dragged up reaches rows 2 to 4. This is the
    // direction the tutorial refused before. column3 starts at row 2, hence the index r - 2.
    board()->setItem(1, 3, &ItemType::KNIFE);
    std::vector<Item*> column3;
    for (int r = 2; r <= 4; ++r) column3.push_back(board()->getItem(r, 3));
    finger.down(centre(1, 3));
    for (int dy = 20; dy <= 240; dy += 20) finger.move(centre(1, 3) + Point(0, dy));
    finger.up();
    for (int r = 2; r <= 4; ++r) EXPECT_NE(board()->getItem(r, 3), column3[r - 2]) << r;
}

TEST_F(ItemTutorialTest, TheBombMustBeHeldUntilItGoesOff) {
    auto* tutorial = startTutorial<BombTutorial>(4);
    ASSERT_NE(tutorial, nullptr);
    const int row = tutorial->getBombRow();
    const int column = tutorial->getBombColumn();
    ASSERT_TRUE(board()->getItem(row, column)->isBomb());
    EXPECT_EQ(litCells(tutorial->getOverlay()), (std::vector<std::pair<int, int>>{{row, column}}));
    EXPECT_EQ(tutorial->getTextLabel(), nullptr);
    step(2 * kSecond);  // the hand has come up onto the bomb
    Label* text = tutorial->getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getPosition(), centre(row, column) + Point(0, 100));
    EXPECT_EQ(text->getLocalZOrder(), 114);

    // Sliding off lets the bomb go before it is due.
    Item* bomb = board()->getItem(row, column);
    Finger finger;
    finger.down(centre(row, column));
    step(kSecond / 2);
    finger.move(centre(row, column) + Point(20, 0));  // still on it
    finger.move(centre(row, column + 1));
    EXPECT_TRUE(handRestarted(tutorial));
    // The finger is still down here. Time spent on the neighbouring cell must not count towards
    // setting off the bomb.
    step(kSecond);
    finger.up();
    EXPECT_EQ(board()->getItem(row, column), bomb);
    EXPECT_EQ(tutorial->getStep(), 1);
    // Long enough for the restarted hand to come up again, which must reuse the label it already
    // has.
    step(3 * kSecond);
    EXPECT_EQ(tutorial->getTextLabel(), text);
    EXPECT_EQ(textLabels(), 1);
    {
        // Asking for a second text while one exists logs an assertion and adds no label. The block
        // limits the capture to this call.
        LogCapture asserts;
        tutorial->createText(Point(10, 10));
        EXPECT_EQ(asserts.assertions(), std::vector<std::string>{"E9898789891"});
        EXPECT_TRUE(asserts.hasError("jni/../../Classes/BombTutorial function:createText line:76"));
    }
    EXPECT_EQ(textLabels(), 1);

    finger.down(centre(row, column));
    // A full second and six frames on the bomb set it off, where the half second above was too
    // short. The checks come before the finger is lifted.
    step(kSecond + 6);
    EXPECT_EQ(tutorial->getStep(), 2);
    EXPECT_TRUE(theUserData.isPlayedBombTutorial());
    EXPECT_EQ(tutorial->getTextLabel(), nullptr);
    EXPECT_EQ(textLabels(), 0);
    finger.up();
    step(kSecond + 2);
    expectPlainPlay(tutorial);
}

TEST_F(ItemTutorialTest, TheHourglassLevelStartsShortAndThePeachDoublesTheTime) {
    auto* tutorial = startTutorial<HourglassTutorial>(32);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FLOAT_EQ(tutorial->getPlayTime(), 63);  // 70 % of 90, held while the script runs
    // Two more seconds leave the value at 63, which shows that the clock is held and not merely
    // slow.
    step(2 * kSecond);
    EXPECT_FLOAT_EQ(tutorial->getPlayTime(), 63);
    const int top = tutorial->getTopRow();
    const int bottom = tutorial->getBottomRow();
    const int column = tutorial->getColumn();
    EXPECT_TRUE(board()->getItem(top + 1, column)->isPeach());
    EXPECT_TRUE(board()->getItem(bottom, column + 1)->isHourglass());
    EXPECT_EQ(litCells(tutorial->getOverlay()),
              (std::vector<std::pair<int, int>>{{top, column}, {top - 1, column}, {bottom, column}}));

    Item* topItem = board()->getItem(top, column);
    // The same line drawn from the bottom up must be refused, so the item at the top stays.
    drag({{bottom, column}, {bottom + 1, column}, {top, column}});  // must begin at the top
    EXPECT_EQ(board()->getItem(top, column), topItem);
    drag({{top, column}, {top - 1, column}, {bottom, column}});
    EXPECT_EQ(tutorial->getStep(), 2);
    EXPECT_TRUE(theUserData.isPlayedHourglassTutorial());

    // The peach lands beside the hourglass; the screen stays held until that
    // animation lets it go, even though the overlay is gone before.
    bool met = false;
    bool clockRanDuringMeeting = false;
    // Stepping one frame at a time lets the pause be checked in each frame of the meeting.
    for (int frame = 0; frame < 6 * kSecond; ++frame) {
        step();
        if (board()->isPeachConflictRunning()) {
            met = true;
            clockRanDuringMeeting |= !tutorial->isPaused();
        }
    }
    // Without this check the next one would also pass if the meeting had never happened.
    EXPECT_TRUE(met);
    EXPECT_FALSE(clockRanDuringMeeting);
    expectPlainPlay(tutorial);
    // Twice 63 is 126, which the cap brings down to 90. The bound lies lower because the clock may
    // have run again within the six seconds.
    EXPECT_GT(tutorial->getPlayTime(), 85);  // doubled, capped at the stage's 90

    // A retry begins with the full time, not with the shortened 63.
    tutorial->onRetryGame();
    EXPECT_FLOAT_EQ(tutorial->getPlayTime(), 90);
}

TEST_F(ItemTutorialTest, TheHourglassBoardSetsOffNoMeetingOfItsOwn) {
    auto* tutorial = dynamic_cast<HourglassTutorial*>(open(32));
    ASSERT_NE(tutorial, nullptr);
    auto kind = [&](int r, int c) { return tutorial->getInitType(r, c); };
    for (int deal = 0; deal < 200; ++deal) {
        // Each call deals a new board, so the rows and the column have to be read again
        // afterwards.
        tutorial->getInitTypes();
        const int top = tutorial->getTopRow();
        const int bottom = tutorial->getBottomRow();
        const int column = tutorial->getColumn();
        ASSERT_TRUE(bottom == 1 || bottom == 2);
        ASSERT_TRUE(column == 3 || column == 4);
        const ItemType* line = kind(bottom, column);
        ASSERT_TRUE(line->isFruit());
        for (int r = bottom; r <= top; ++r) ASSERT_EQ(kind(r, column), line);
        ASSERT_TRUE(kind(top + 1, column)->isPeach());
        ASSERT_TRUE(kind(bottom, column + 1)->isHourglass());
        // Checks the cells around the line, including those just above and below it, so that no
        // neighbour lengthens it. With bottom at 1 the lowest row looked at is 0.
        for (int r = bottom - 1; r <= top + 1; ++r)
            for (int c = column - 1; c <= column + 1; ++c)
                if (c != column || r < bottom || r > top) {
                    ASSERT_NE(kind(r, c), line) << r << "," << c;
                }
        for (int r = 0; r < Tutorial::kRows; ++r)
            for (int c = 0; c < Tutorial::kColumns; ++c) {
                if (!kind(r, c)->isPeach()) continue;
                // Any peach on the board is checked, not just the one above the line. A null kind
                // stands for a neighbour beyond the edge and is accepted.
                for (const ItemType* side : {kind(r, c - 1), kind(r, c + 1), kind(r - 1, c), kind(r + 1, c)})
                    ASSERT_TRUE(!side || !(side->isHourglass() || side->isCrabApple())) << r << "," << c;
            }
    }
}

TEST_F(ItemTutorialTest, AnHourglassLevelPlayedByMovesKeepsItsMoves) {
    Stage stage;
    stage.setTargets(100, 200, 300);
    // The level is limited by moves, so the cut to 70 % must not touch it: 20 stays 20 and does
    // not become 14.
    stage.setActionCount(20);
    stage.setWeightOfItem(ItemType::BANANA.getID(), 10);
    stage.setWeightOfItem(ItemType::COCO.getID(), 10);
    stage.setWeightOfItem(ItemType::PEACH.getID(), 4);
    stage.setWeightOfItem(ItemType::HOURGLASS.getID(), 2);
    HourglassTutorial* tutorial = HourglassTutorial::create(5, stage);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->isTimeMode());
    EXPECT_EQ(tutorial->getCurrentMove(), 20);
    EXPECT_EQ(tutorial->getCounterLabel()->getString(), "20");
}
}  // namespace
