/*
 * Shows the player a possible link after a spell without a move. The timer doubles as the state:
 * negative means stopped, otherwise it counts up to kIdleTime, when hint searches the grid and
 * starts again from zero. The search is a depth-first walk over linkable neighbours, with marks
 * keeping it from entering a cell twice.
 */
#include "board/Hint.h"

#include <algorithm>
#include <numeric>

#include "board/Board.h"
#include "board/IPlayScreen.h"
#include "board/Item.h"
#include "board/LinkRule.h"
#include "common/SwapArray.h"

Hint::Hint(Board& owner, Item*** grid, int columns, int rows)
    : board(owner),
      grid(grid), columns(columns), rows(rows), rowOrder(rows), columnOrder(columns), marks(rows * columns) {
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    std::iota(columnOrder.begin(), columnOrder.end(), 0);
    hinted.reserve(rows * columns);
    found.reserve(rows * columns);
}

void Hint::play() { timer = 0; }

void Hint::stop() {
    // The hinted items are held by reference, so they can still be told to stop even if they have
    // left the board.
    for (RefPtr<Item>& item : hinted) item->onStopHint();
    reset();
}

void Hint::reset() {
    hinted.clear();
    timer = -1;
}

void Hint::update(float dt) {
    if (timer < 0) return;
    timer += dt;
    if (timer >= kIdleTime) hint();
}

bool Hint::hint() {
    hinted.clear();
    // When nothing is found the list comes back empty, so no item is animated, but the screen is
    // still told and the timer restarts.
    bool shown = getHint(found);
    for (Item* item : found) {
        hinted.emplace_back(item);
        item->onStartHint();
    }
    board.getScreen().onHint();
    timer = 0;
    return shown;
}

bool Hint::getHint(std::vector<Item*>& list) {
    list.clear();
    swapArray(rowOrder.data(), rows);
    swapArray(columnOrder.data(), columns);
    std::fill(marks.begin(), marks.end(), 0);
    for (int row : rowOrder) {
        for (int column : columnOrder) {
            Item* item = grid[row][column];
            if (visited(row, column) || !LinkRule::isLinkable(item)) continue;
            list.push_back(item);
            visited(row, column) = 1;
            tryHint(item->getItemType(), row, column, list);
            // Three items are enough. A smaller group is dropped with its plain items still
            // marked, but its peaches are freed: one rejected beside a lone apple can still
            // complete a pair of bananas.
            if (list.size() > 2) return true;
            // A peach may still serve a later start.
            for (Item* member : list)
                if (member->isPeach()) visited(member->getRow(), member->getColumn()) = 0;
            list.clear();
        }
    }
    return false;
}

void Hint::tryHint(const ItemType* kind, int row, int column, std::vector<Item*>& list) {
    for (int i = 0; i < LinkRule::kNeighbourCount; ++i) {
        int r = row + LinkRule::kRowOffsets[i];
        int c = column + LinkRule::kColumnOffsets[i];
        // The bounds are tested first, as visited must not be asked about a cell outside the grid.
        if (r < 0 || r >= rows || c < 0 || c >= columns || visited(r, c)) continue;
        Item* item = grid[r][c];
        if (!LinkRule::isLinkable(item) || !LinkRule::joins(kind, item)) continue;
        kind = LinkRule::kindAfter(kind, item);
        list.push_back(item);
        // Marked before the recursion, so the walk cannot come back here and its depth stays
        // within the number of cells.
        visited(r, c) = 1;
        tryHint(kind, r, c, list);
    }
}
