/*
 * Keeps a caller's id beside each slot of the base table, so that ids_[slot] names the choice
 * whose weight and enabled flag the base holds there. Calls that take an id search for its slot
 * and let the base work on that slot; draws go the other way, from slot to id. construct() must
 * run before the first add, because it makes the id array.
 */
#include "common/DisorderedDecisionTable.h"

void DisorderedDecisionTable::construct(int capacity) {
    DecisionTable::construct(capacity);
    ids_ = std::make_unique<int[]>(capacity_);
}

void DisorderedDecisionTable::dispose() {
    DecisionTable::dispose();
    ids_.reset();
}

bool DisorderedDecisionTable::addChoice(float) { return false; }

bool DisorderedDecisionTable::addChoice(int id, float weight) {
    int slot = findSlot(id);
    // A known id needs no new slot, so this succeeds even in a full table, and no id is listed
    // twice.
    if (slot >= 0) {
        addToSlotWeight(slot, weight);
        return true;
    }
    slot = appendSlot(weight);
    if (slot < 0) return false;
    ids_[slot] = id;
    return true;
}

bool DisorderedDecisionTable::removeChoice(int id) {
    int slot = findSlot(id);
    if (slot < 0) return false;
    // Closes the gap while count_ still includes the removed slot: taking 8 out of 7, 8, 9 leaves
    // 7, 9, in step with the base's slots.
    for (int next = slot + 1; next < count_; ++next) ids_[next - 1] = ids_[next];
    removeSlot(slot);
    return true;
}

float DisorderedDecisionTable::getProbability(int id) const {
    int slot = findSlot(id);
    return slot < 0 ? -1.0f : getSlotWeight(slot);
}

bool DisorderedDecisionTable::setProbability(int id, float weight) {
    int slot = findSlot(id);
    if (slot < 0) return false;
    setSlotWeight(slot, weight);
    return true;
}

bool DisorderedDecisionTable::isChoiceEnabled(int id) const {
    int slot = findSlot(id);
    return slot >= 0 && isSlotEnabled(slot);
}

bool DisorderedDecisionTable::setChoiceEnabled(int id, bool enabled) {
    int slot = findSlot(id);
    if (slot < 0) return false;
    setSlotEnabled(slot, enabled);
    return true;
}

int DisorderedDecisionTable::select() const { return idOf(drawSlot()); }

int DisorderedDecisionTable::pop() { return idOf(popSlot()); }

const char* DisorderedDecisionTable::getDescription() const {
    static char text[1024];
    return describe(text, sizeof text, ids_.get());
}

int DisorderedDecisionTable::findSlot(int id) const {
    for (int slot = 0; slot < count_; ++slot) {
        if (ids_[slot] == id) return slot;
    }
    return -1;
}
