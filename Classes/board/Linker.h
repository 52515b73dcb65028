#pragma once

#include <vector>

#include "engine/base/EngineObject.h"

class Board;
class Item;
class ItemConnector;
class ItemType;
class SceneNode;

// The chain the finger draws: its items in link order, the segments between
// them, its kind and counts, and the timed sequence that cuts it once the
// finger lets go, on the board that owns it.
class Linker {
public:
    explicit Linker(Board& board);
    virtual ~Linker();

    Linker(const Linker&) = delete;
    Linker& operator=(const Linker&) = delete;

    // Copies the link into `items`, first item first.
    virtual void getItems(std::vector<Item*>& items) const;

    // Only an available item is taken; it gets a segment from the last one.
    void pushItem(Item* item);
    void popItem();
    bool isPossiblePushItem(Item* item) const;

    int getLinkerSize() const { return static_cast<int>(items.size()); }
    // Null outside the link.
    Item* getItemAtIndex(int index) const;
    Item* getLastItem() const;
    std::vector<Item*> getItemStack() const;
    // Items that are not peaches, and peaches.
    int getNumberOfItem() const { return numberOfItems; }
    int getNumberOfPeach() const { return numberOfPeaches; }
    const ItemType* getType() const { return type; }
    void setType(const ItemType* kind) { type = kind; }

    // Lets go of the items and takes the segments off the board; the kind
    // and the counts stay for a cut that is running.
    void clear();
    void resetCounter();

    // Cuts the link's items one after the other, then refills the board.
    void playCutItemAction();
    // Abandons a cut that is running, for a board dealt again.
    void stopCutItemAction();

private:
    void onCutItem(Item* item);
    void onFinishCutItem();

    Board& board;
    std::vector<RefPtr<Item>> items;
    std::vector<RefPtr<ItemConnector>> connectors;
    // Invisible child of the board whose actions time the cut.
    RefPtr<SceneNode> runner;
    const ItemType* type = nullptr;
    int lastRow = 0;
    int lastColumn = 0;
    int numberOfItems = 0;
    int numberOfPeaches = 0;
};
