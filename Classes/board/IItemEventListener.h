#pragma once

class Item;

// How an item leaves the board; the board implements it for itself.
class IItemEventListener {
public:
    virtual void onItemIsCutByHand(Item* /*item*/) {}
    virtual void onItemIsCutByKnife(Item* /*item*/) {}
    virtual void onItemIsFiredByBomb(Item* /*item*/) {}
};
