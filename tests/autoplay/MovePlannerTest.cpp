#include <gtest/gtest.h>

#include "autoplay/BoardPictureFixture.h"
#include "autoplay/MovePlanner.h"

namespace {
using MovePlannerTest = BoardPictureFixture;

TEST_F(MovePlannerTest, TheLongestLinkRunsThroughThePeach) {
    Board* board = deal({
        ",,,,,,,",
        ",,,,,,,",
        "BBPBB,,",
        ",,,,,,,",
        "BBB,,,,",
        ",,,,,,,",
        ",,,,,,,",
    });
    MovePlanner::Move move = MovePlanner(*board, -1).plan();
    EXPECT_EQ(move.kind, MovePlanner::Kind::Link);
    EXPECT_EQ(cellsOf(move), (Cells{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}));
    // Five items with one peach: 3 points, doubled, for each.
    EXPECT_EQ(move.value, MovePlanner::linkPoints(5, 1));
    EXPECT_EQ(MovePlanner::linkPoints(5, 1), 30);
}

TEST_F(MovePlannerTest, TheKnifeTakesItsFullestLineAndStopsShortOfABomb) {
    // The column is held by ice two cells up and down; the row reaches the
    // board's edge on the right and, on the left, a bomb whose fire would
    // end the level.
    Board* board = deal({
        ",,,,,,,",
        ",,,#,,,",
        ",,,,,,,",
        "*,,K,,,",
        ",,,,,,,",
        ",,,#,,,",
        ",,,,,,,",
    });
    MovePlanner planner(*board, -1);
    MovePlanner::Move move = planner.planKnife();
    ASSERT_EQ(move.kind, MovePlanner::Kind::Knife);
    EXPECT_EQ(move.path.front(), (MovePlanner::Cell{3, 3}));
    EXPECT_EQ(cellsOf(move), (Cells{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}));
    EXPECT_EQ(move.value, 5 * MovePlanner::kKnifePoints);
    // The bomb, which also takes the knife, is worth more still.
    EXPECT_EQ(planner.plan().kind, MovePlanner::Kind::Bomb);
}

TEST_F(MovePlannerTest, ABombClearsItsRowAndColumnForNinePointsAnItem) {
    Board* board = deal({
        ",,,,,,,",
        ",,,,,,,",
        ",,,,,,,",
        ",,*,,,,",
        ",,,,,,,",
        ",,,,,,,",
        ",,,,,,,",
    });
    MovePlanner::Move move = MovePlanner(*board, -1).plan();
    ASSERT_EQ(move.kind, MovePlanner::Kind::Bomb);
    EXPECT_EQ(cellsOf(move), (Cells{{3, 2}}));
    EXPECT_EQ(move.value, 12 * MovePlanner::kBlastPoints);
}
}  // namespace
