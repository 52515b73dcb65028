/*
 * Names a choice by its slot number in the base table, so a drawn slot is returned as it is. Reads
 * and changes check the position first and then refuse with false or -1, because a failed
 * GAME_ASSERT logs and carries on.
 */
#include "common/OrderedDecisionTable.h"

#include "common/GameAssert.h"

namespace {
// Assertions here are logged under the base table's name, not this class's.
const char* const kSource = GAME_SOURCE("common/DecisionTable");
}

bool OrderedDecisionTable::addChoice(float weight) { return appendSlot(weight) >= 0; }

bool OrderedDecisionTable::addChoice(int position, float weight) {
    if (!GAME_ASSERT(position >= 0 && position < capacity_, "E87876321211", kSource)) return false;
    if (isFull()) {
        // A weight of 0 is logged but does not make the call fail.
        GAME_ASSERT(weight != 0, "E8787878789", kSource);
        addToSlotWeight(position, weight);
        return true;
    }
    bool isFree = GAME_ASSERT(getSlotWeight(position) == 0, "E8787676532", kSource);
    // The check stands before `&& isFree` so that it runs, and logs, even when the weight check
    // has already failed.
    isFree = GAME_ASSERT(!isSlotEnabled(position), "E7655423298", kSource) && isFree;
    // Overwriting a taken slot would leave its old weight in the total, and a
    // slot beyond the next free one would stay outside every draw.
    if (!isFree || !GAME_ASSERT(position <= count_, "E87876321211", kSource)) return false;
    // With 2 of 4 slots in use, position 2 gets here and position 3 does not, so the slots in use
    // stay contiguous.
    occupySlot(position, weight);
    return true;
}

bool OrderedDecisionTable::removeChoice(int) { return false; }

float OrderedDecisionTable::getProbability(int position) const {
    // The limit is the number of slots in use, not the capacity: a position still free is refused
    // too.
    if (!GAME_ASSERT(isInUse(position), "E87876321212", kSource)) return -1.0f;
    return getSlotWeight(position);
}

bool OrderedDecisionTable::setProbability(int position, float weight) {
    if (!GAME_ASSERT(isInUse(position), "E87876321213", kSource)) return false;
    setSlotWeight(position, weight);
    return true;
}

bool OrderedDecisionTable::isChoiceEnabled(int position) const {
    if (!GAME_ASSERT(isInUse(position), "E87876321214", kSource)) return false;
    return isSlotEnabled(position);
}

bool OrderedDecisionTable::setChoiceEnabled(int position, bool enabled) {
    if (!GAME_ASSERT(isInUse(position), "E87876321215", kSource)) return false;
    setSlotEnabled(position, enabled);
    return true;
}

int OrderedDecisionTable::select() const { return drawSlot(); }

int OrderedDecisionTable::pop() { return popSlot(); }

const char* OrderedDecisionTable::getDescription() const {
    static char text[1024];
    return describe(text, sizeof text, nullptr);
}
