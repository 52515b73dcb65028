/*
 * Stateless rules for growing a link, where a peach joins with any linkable item.
 */
#include "board/LinkRule.h"

#include "board/Item.h"
#include "board/ItemType.h"

// Rows and columns pair up by index: index 0 means row +1, column -1.
const int LinkRule::kRowOffsets[kNeighbourCount] = {1, 1, 1, 0, 0, -1, -1, -1};
const int LinkRule::kColumnOffsets[kNeighbourCount] = {-1, 0, 1, -1, 1, -1, 0, 1};

bool LinkRule::isLinkable(const Item* item) { return item && item->canBeLinked(); }

bool LinkRule::joins(const ItemType* kind, const Item* item) {
    return kind->isPeach() || item->isPeach() || item->getItemType()->is(*kind);
}

const ItemType* LinkRule::kindAfter(const ItemType* kind, const Item* item) {
    return kind->isPeach() ? item->getItemType() : kind;
}
