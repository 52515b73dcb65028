#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/AutoPlayFixture.h"
#include "autoplay/MovePlanner.h"
#include "board/Board.h"
#include "board/IBoardEventListener.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "board/Stage.h"

namespace {
using Cells = std::set<std::pair<int, int>>;

// A board dealt from a picture of its cells, rows from the top (row 6)
// down. B banana, P peach, K knife, * bomb; ',' fillers tiled in 2 x 2
// blocks, where no two of a kind touch; '#' a filler under one layer of ice.
struct MovePlannerTest : AutoPlayFixture {
    static constexpr int SIZE = 7;

    void TearDown() override {
        g_pBoard = nullptr;
        AutoPlayFixture::TearDown();
    }

    static const ItemType* kindOf(char letter, int row, int column) {
        static const ItemType* const fillers[] = {&ItemType::COCO, &ItemType::TOMATO, &ItemType::CARROT,
                                                  &ItemType::STRAWBERRY};
        switch (letter) {
            case 'B': return &ItemType::BANANA;
            case 'P': return &ItemType::PEACH;
            case 'K': return &ItemType::KNIFE;
            case '*': return &ItemType::BOMB;
            default: return fillers[(row % 2) * 2 + column % 2];
        }
    }

    Board* deal(const std::vector<std::string>& picture) {
        Stage stage;
        stage.itemWeights[ItemType::WATERMELON.getID()] = 1;
        for (int row = 0; row < SIZE; ++row) {
            kindRows[row] = kindCells[row];
            for (int column = 0; column < SIZE; ++column) {
                char letter = picture[SIZE - 1 - row][column];
                kindCells[row][column] = kindOf(letter, row, column);
                stage.frozenStatus[row * SIZE + column] = letter == '#' ? 1 : 0;
            }
        }
        Board* board = new Board(stage);
        g_pBoard = board;
        board->construct(SIZE, SIZE, &listener, kindRows);
        board->updateFrozenStatusConfig(stage);
        scene()->addChild(board);
        board->release();
        step(40);  // the first fall takes half a second
        return board;
    }

    static Cells cellsOf(const MovePlanner::Move& move) {
        Cells cells;
        for (const MovePlanner::Cell& cell : move.path) cells.insert({cell.row, cell.column});
        return cells;
    }

    IBoardEventListener listener;
    const ItemType* kindCells[SIZE][SIZE] = {};
    const ItemType** kindRows[SIZE] = {};
};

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
    EXPECT_EQ(move.value, 5 * MovePlanner::KNIFE_POINTS);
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
    EXPECT_EQ(move.value, 12 * MovePlanner::BLAST_POINTS);
}
}  // namespace
