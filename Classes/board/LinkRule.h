#pragma once

class Item;
class ItemType;

// What the two link solvers agree on: the eight neighbours of a cell in the
// one order both visit them, and which items may grow a chain of a kind.
class LinkRule {
public:
    static constexpr int kNeighbourCount = 8;
    static const int kRowOffsets[kNeighbourCount];
    static const int kColumnOffsets[kNeighbourCount];

    // Holds an item that may be linked: a fruit or a peach, not frozen.
    static bool isLinkable(const Item* item);
    // The item may join a chain of `kind`: either is a peach, or the kinds match.
    static bool joins(const ItemType* kind, const Item* item);
    // The chain's kind once the item has joined: a peach chain takes the
    // first other kind it meets.
    static const ItemType* kindAfter(const ItemType* kind, const Item* item);
};
