#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/AutoPlayFixture.h"
#include "autoplay/MovePlanner.h"
#include "board/Board.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/ItemType.h"
#include "board/Stage.h"

using Cells = std::set<std::pair<int, int>>;

// A board dealt from a picture of its cells, rows from the top (row 6)
// down. B banana, O orange, P peach, K knife, * bomb; ',' fillers tiled in
// 2 x 2 blocks, where no two of a kind touch; '#' a filler under one layer of ice.
struct BoardPictureFixture : AutoPlayFixture {
    static constexpr int kSize = 7;

    void TearDown() override {
        g_pBoard = nullptr;
        AutoPlayFixture::TearDown();
    }

    static const ItemType* kindOf(char letter, int row, int column) {
        static const ItemType* const fillers[] = {&ItemType::COCO, &ItemType::TOMATO, &ItemType::CARROT,
                                                  &ItemType::STRAWBERRY};
        switch (letter) {
            case 'B': return &ItemType::BANANA;
            case 'O': return &ItemType::ORANGE;
            case 'P': return &ItemType::PEACH;
            case 'K': return &ItemType::KNIFE;
            case '*': return &ItemType::BOMB;
            default: return fillers[(row % 2) * 2 + column % 2];
        }
    }

    Board* deal(const std::vector<std::string>& picture) {
        Stage stage;
        stage.setWeightOfItem(ItemType::WATERMELON.getID(), 1);
        for (int row = 0; row < kSize; ++row) {
            kindRows[row] = kindCells[row];
            for (int column = 0; column < kSize; ++column) {
                char letter = picture[kSize - 1 - row][column];
                kindCells[row][column] = kindOf(letter, row, column);
                stage.setFrozenStatus(row * kSize + column, letter == '#' ? 1 : 0);
            }
        }
        Board* board = Board::create(stage, listener);
        g_pBoard = board;
        board->construct(kSize, kSize, &listener, kindRows);
        board->updateFrozenStatusConfig(stage);
        scene()->addChild(board);
        step(40);  // the first fall takes half a second
        return board;
    }

    static Cells cellsOf(const MovePlanner::Move& move) {
        Cells cells;
        for (const MovePlanner::Cell& cell : move.path) cells.insert({cell.row, cell.column});
        return cells;
    }

    struct QuietScreen : IBoardEventListener, IPlayScreen {} listener;
    const ItemType* kindCells[kSize][kSize] = {};
    const ItemType** kindRows[kSize] = {};
};
