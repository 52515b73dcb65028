/*
 * Turns a finger's path into a link of items and cuts it when the finger lifts. The linker holds
 * the link, while this class decides what joins, what is taken off and whether the length is
 * enough. cutItem then handles the items of a released link one at a time, scoring each by the
 * totals of the whole link.
 */
#include "board/HandPlay.h"

#include <cstdlib>

#include "board/Board.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/Item.h"
#include "board/Linker.h"
#include "board/ScoreRule.h"
#include "common/GameSound.h"

HandPlay::HandPlay(Board& board) : board_(board) {}

bool HandPlay::onTouchBegan(Item* item) {
    Linker& linker = *board_.getLinker();
    if (!linker.isPossiblePushItem(item)) return false;
    item->onPressed(nullptr);
    linker.pushItem(item);
    return true;
}

void HandPlay::onTouchMoved(Touch* touch) {
    if (!board_.getTouchEnable()) return;
    int row = 0;
    int column = 0;
    if (!board_.getCellPosition(touch, row, column, false)) return;
    Item* item = board_.cell(row, column);
    Linker& linker = *board_.getLinker();
    if (linker.getLinkerSize() == 0) {
        if (!item) return;
        linker.pushItem(item);
        item->onPressed(nullptr);
        return;
    }
    if (!item) return;
    Item* last = linker.getLastItem();
    // Diagonal cells count too: from row 3, column 4 the finger can go on to row 4, column 5, but
    // not to row 3, column 6.
    bool touching =
        std::abs(item->getRow() - last->getRow()) <= 1 && std::abs(item->getColumn() - last->getColumn()) <= 1;
    // With A, B and C linked, moving back onto B releases C and leaves A and B. Moving onto A
    // changes nothing, since it is neither new nor the last but one.
    if (!isInLink(item) && linker.isPossiblePushItem(item) && touching) {
        item->onPressed(nullptr);
        linker.pushItem(item);
    } else if (linker.getLinkerSize() >= 2 && item == linker.getItemAtIndex(linker.getLinkerSize() - 2)) {
        last->onReleased();
        linker.popItem();
    }
}

void HandPlay::onTouchEnded() {
    if (!board_.getTouchEnable()) return;
    Linker& linker = *board_.getLinker();
    if (linker.getLinkerSize() < board_.getMinLinkLength()) {
        for (Item* item : linker.getItemStack()) item->onReleased();
        // The counters are reset on this path alone, because cutItem reads the linker's item and
        // peach numbers for the score.
        linker.resetCounter();
        board_.listener->onItemsReleased();
    } else {
        board_.listener->onItemsWillCutted();
        // Input is shut off before the cut starts, so further moves and lifts are ignored by the
        // checks above.
        board_.touchEnabled = false;
        linker.playCutItemAction();
    }
    linker.clear();
}

bool HandPlay::isInLink(const Item* item) const {
    const Linker& linker = *board_.getLinker();
    for (int i = 0; i < linker.getLinkerSize(); ++i)
        if (linker.getItemAtIndex(i) == item) return true;
    return false;
}

void HandPlay::cutItem(Item* item) {
    GameSound::playEffect("sounds/effect2.ogg");
    // The cure ends the work for this item: no points, no cracked ice and no removal.
    if (!item->onBeCuttedByHand()) {
        // A poisoned fruit is cured instead, and stays.
        item->onReleased();
        item->setAvailable(true);
        return;
    }
    int row = item->getRow();
    int column = item->getColumn();
    board_.createSpineEffect(row, column, item->getSkeletonData(), "BiCat", 0);
    // Just the four sides, not the diagonals, are cracked. They are looked up while the item is
    // still in its cell, before its removal can change the board.
    Item* neighbours[] = {board_.getItem(row - 1, column), board_.getItem(row, column - 1),
                          board_.getItem(row + 1, column), board_.getItem(row, column + 1)};
    for (Item* neighbour : neighbours)
        if (neighbour) neighbour->frozenBreak();
    board_.removeItem(item);
    const Linker& linker = *board_.getLinker();
    int items = linker.getNumberOfItem();
    int peaches = linker.getNumberOfPeach();
    board_.screen.addScore(board_.getWorldPosition(row, column), ScoreRule::linkItemPoints(items, peaches),
                           ScoreRule::linkMultiplier(peaches));
}
