#pragma once

#include <deque>
#include <memory>

class DisorderedDecisionTable;
class ItemType;
class Stage;

// The kind of the next item the board places: a queued kind first, else a
// draw weighted by the stage; and the tutorials' draws of a plain fruit.
class KindDraw {
public:
    // A draw that keeps missing gives up after this many tries.
    static constexpr int kMaxDraws = 1000;

    explicit KindDraw(const Stage& stage);
    ~KindDraw();

    void push(const ItemType* kind);
    const ItemType* next();
    void clearQueue() { forced_.clear(); }
    // A fruit (id 9 or less) other than the two ids, -1 excluding none.
    const ItemType* fruit(int excludedId1, int excludedId2);
    void setEnabled(int kindId, bool enabled);

private:
    std::unique_ptr<DisorderedDecisionTable> table_;
    std::deque<const ItemType*> forced_;
};
