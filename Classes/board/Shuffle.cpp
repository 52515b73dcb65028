/*
 * Searches the grid for three linkable neighbours and, on request, computes a new arrangement
 * containing a laid chain. shuffle() counts the linkable items by kind and tries the kinds in
 * random order; one deploy() splits the items into chain and rest, the other walks the chain over
 * free cells, and the rest fill what remains. The grid is only read: the caller has to apply the
 * returned arrangement.
 */
#include "board/Shuffle.h"

#include <algorithm>
#include <numeric>

#include "board/Item.h"
#include "board/ItemType.h"
#include "board/LinkRule.h"
#include "common/SwapArray.h"
#include "engine/base/Random.h"

// The grid is borrowed and read afresh on each call, so it must outlive this object.
Shuffle::Shuffle(Item*** grid, int columns, int rows)
    : grid(grid),
      resultCells(rows * columns),
      result(rows),
      columns(columns),
      rows(rows),
      rowOrder(rows),
      columnOrder(columns),
      marks(rows * columns) {
    // These row pointers lead into resultCells, which must not be resized afterwards or they would
    // dangle.
    for (int row = 0; row < rows; ++row) result[row] = &resultCells[row * columns];
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    std::iota(columnOrder.begin(), columnOrder.end(), 0);
    std::iota(std::begin(directionOrder), std::end(directionOrder), 0);
    std::iota(std::begin(kindOrder), std::end(kindOrder), 0);
    std::fill(std::begin(kindCounts), std::end(kindCounts), 0);
    chain.reserve(rows * columns);
    rest.reserve(rows * columns);
    group.reserve(rows * columns);
}

bool Shuffle::isExistLink() {
    std::fill(marks.begin(), marks.end(), 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Item* item = grid[row][column];
            // Items other than peaches stay marked after a failed search, which spares them a
            // second start.
            if (visited(row, column) || !LinkRule::isLinkable(item)) continue;
            group.assign(1, item);
            visited(row, column) = 1;
            if (existLink(item->getItemType(), row, column, group)) return true;
            // A peach may still serve a later start.
            for (Item* member : group)
                if (member->isPeach()) visited(member->getRow(), member->getColumn()) = 0;
        }
    }
    return false;
}

// Items are not taken off the list when a branch fails, but it never holds more than two. The kind
// narrows as they join: from a peach to a banana, only a banana or another peach can be the third.
bool Shuffle::existLink(const ItemType* kind, int row, int column, std::vector<Item*>& list) {
    for (int i = 0; i < LinkRule::kNeighbourCount; ++i) {
        int r = row + LinkRule::kRowOffsets[i];
        int c = column + LinkRule::kColumnOffsets[i];
        if (!isInside(r, c) || visited(r, c)) continue;
        Item* item = grid[r][c];
        if (!LinkRule::isLinkable(item) || !LinkRule::joins(kind, item)) continue;
        // Two are already held and this one makes three. Found from the second item, it ends the
        // path; found back at the start, it puts the start in the middle. Both are valid links.
        if (list.size() >= 2) return true;
        kind = LinkRule::kindAfter(kind, item);
        list.push_back(item);
        visited(r, c) = 1;
        if (existLink(kind, r, c, list)) return true;
    }
    return false;
}

Item*** Shuffle::shuffle() {
    std::fill(std::begin(kindCounts), std::end(kindCounts), 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Item* item = grid[row][column];
            // The id bound keeps knives, hourglasses and bombs out of the ten counters.
            if (LinkRule::isLinkable(item) && item->getItemType()->getID() < kLinkKindCount)
                ++kindCounts[item->getItemType()->getID()];
        }
    }
    int peaches = kindCounts[ItemType::PEACH.getID()];
    swapArray(kindOrder, kLinkKindCount);
    for (int id : kindOrder) {
        // With seven bananas, five form the chain and the other two are scattered with the rest.
        int count = std::min(kindCounts[id], kLongestChain);
        // Many peaches let a kind with no item, or a single one, qualify;
        // such a chain has nothing to start or to walk with.
        if (kindCounts[id] < 3 - peaches || count < 2) continue;
        // A failed try needs no undoing, as deploy() rebuilds the chain, the rest and the result
        // from the grid.
        if (deploy(ItemType::getItemType(id), count, peaches)) return result.data();
    }
    return nullptr;
}

bool Shuffle::deploy(const ItemType* kind, int count, int peaches) {
    chain.clear();
    rest.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Item* item = grid[row][column];
            if (!item) continue;
            bool fits = item->getItemType()->is(*kind) || (peaches > 0 && item->isPeach());
            // Frozen items and fitting ones beyond the count go to the rest, so no item is lost
            // from the new arrangement.
            if (static_cast<int>(chain.size()) < count && LinkRule::isLinkable(item) && fits) {
                chain.push_back(item);
            } else {
                rest.push_back(item);
            }
        }
    }
    if (static_cast<int>(chain.size()) < count) return false;

    // Cells left from an earlier try would look occupied to the walk.
    std::fill(resultCells.begin(), resultCells.end(), nullptr);
    int row = randomBelow(rows);
    int column = randomBelow(columns);
    // The walk starts from an occupied cell, so the first item is placed here and only the others
    // are passed on.
    result[row][column] = chain.back();
    chain.pop_back();
    if (!deploy(row, column, chain)) return false;

    swapArray(rowOrder.data(), rows);
    swapArray(columnOrder.data(), columns);
    for (int r : rowOrder) {
        for (int c : columnOrder) {
            // More cells than items only when the board was not full.
            if (result[r][c] || rest.empty()) continue;
            result[r][c] = rest.back();
            rest.pop_back();
        }
    }
    return true;
}

// Each step goes to a random free neighbour among the eight, so consecutive chain items touch at a
// side or a corner.
bool Shuffle::deploy(int row, int column, std::vector<Item*>& list) {
    while (!list.empty()) {
        swapArray(directionOrder, LinkRule::kNeighbourCount);
        int next = -1;
        for (int direction : directionOrder) {
            int r = row + LinkRule::kRowOffsets[direction];
            int c = column + LinkRule::kColumnOffsets[direction];
            if (isInside(r, c) && !result[r][c]) {
                next = direction;
                break;
            }
        }
        // Boxed in: the walk does not back up, and the caller gives up this kind.
        if (next < 0) return false;
        row += LinkRule::kRowOffsets[next];
        column += LinkRule::kColumnOffsets[next];
        result[row][column] = list.back();
        list.pop_back();
    }
    return true;
}
