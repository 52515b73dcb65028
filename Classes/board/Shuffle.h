#pragma once

#include <vector>

class Item;
class ItemType;

// Tells whether the board holds a link of three, and when it holds none,
// rearranges the items already there so that one kind lies on a path of
// neighbouring cells and everything else is scattered around it.
class Shuffle {
public:
    static constexpr int kLinkKindCount = 10;

    Shuffle(Item*** grid, int columns, int rows);
    virtual ~Shuffle() = default;

    bool isExistLink();
    // The new arrangement by [row][column], owned by the solver and valid
    // until its next call; null when no kind can be laid as a chain.
    Item*** shuffle();

private:
    static constexpr int kLongestChain = 5;

    bool existLink(const ItemType* kind, int row, int column, std::vector<Item*>& list);
    bool deploy(const ItemType* kind, int count, int peaches);
    // Lays the chain's items from its back on a random walk from the cell.
    bool deploy(int row, int column, std::vector<Item*>& list);
    bool isInside(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    unsigned char& visited(int row, int column) { return marks[row * columns + column]; }

    Item*** grid;
    std::vector<Item*> resultCells;
    std::vector<Item**> result;
    int columns;
    int rows;
    std::vector<int> rowOrder;
    std::vector<int> columnOrder;
    int directionOrder[8];
    std::vector<unsigned char> marks;
    int kindOrder[kLinkKindCount];
    int kindCounts[kLinkKindCount];
    std::vector<Item*> chain;
    std::vector<Item*> rest;
    std::vector<Item*> group;
};
