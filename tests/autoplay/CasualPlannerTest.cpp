#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "autoplay/BoardPictureFixture.h"
#include "autoplay/CasualPlanner.h"
#include "autoplay/MovePlanner.h"

namespace {
using CasualPlannerTest = BoardPictureFixture;

// The player's looks are drawn at random: every seed must agree.
constexpr int kSeeds = 12;

MovePlanner::Move casualMove(const Board& board, int seed) {
    srand48(seed);
    return CasualPlanner(board, -1).plan();
}

TEST_F(CasualPlannerTest, TakesTheCompactFourWhereTheNineLiesScattered) {
    // Nine bananas zig-zag from the bottom left up the right edge; four
    // oranges crowd into the top left corner.
    Board* board = deal({
        "OO,,,,,",
        "OO,,,,,",
        ",,,,,,B",
        ",,,,,B,",
        ",,,,,,B",
        ",B,B,B,",
        "B,B,B,,",
    });
    EXPECT_EQ(MovePlanner(*board, -1).plan().path.size(), 9u);
    for (int seed = 0; seed < kSeeds; ++seed) {
        MovePlanner::Move move = casualMove(*board, seed);
        EXPECT_EQ(move.kind, MovePlanner::Kind::Link) << "seed " << seed;
        EXPECT_EQ(cellsOf(move), (Cells{{5, 0}, {5, 1}, {6, 0}, {6, 1}})) << "seed " << seed;
    }
}

TEST_F(CasualPlannerTest, TakesAStraightRunOfSixInPlainSight) {
    Board* board = deal({
        "OO,,,,,",
        "OO,,,,,",
        ",,,,,,,",
        ",,,,,,,",
        ",,,,,,,",
        "BBBBBB,",
        ",,,,,,,",
    });
    for (int seed = 0; seed < kSeeds; ++seed) {
        MovePlanner::Move move = casualMove(*board, seed);
        EXPECT_EQ(cellsOf(move), (Cells{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}})) << "seed " << seed;
    }
}

TEST_F(CasualPlannerTest, ALinkOutOfPlainSightStopsAtFourToSixCells) {
    // Eight bananas in a ring: a link of all eight runs round it.
    Board* board = deal({
        ",,,,,,,",
        ",,,,,,,",
        ",BBB,,,",
        ",B,B,,,",
        ",BBB,,,",
        ",,,,,,,",
        ",,,,,,,",
    });
    EXPECT_EQ(MovePlanner(*board, -1).plan().path.size(), 8u);
    std::set<std::size_t> lengths;
    for (int seed = 0; seed < kSeeds; ++seed) lengths.insert(casualMove(*board, seed).path.size());
    EXPECT_EQ(lengths, (std::set<std::size_t>{CasualPlanner::kShortestWanted, 5, CasualPlanner::kLongestLink}));
}
}  // namespace
