/*
 * Holds weighted choices in parallel arrays and draws one at random, with a chance proportional to
 * its weight. Slots 0 to count_ - 1 are in use, and total_ is the running sum of the positive
 * weights of enabled slots. Changes to a weight or a flag have to adjust that sum, because
 * drawSlot scales its random number by it. construct allocates the arrays, so it comes before any
 * choice is added.
 */
#include "common/DecisionTable.h"

#include "common/StringHelper.h"
#include "engine/base/Random.h"

void DecisionTable::construct(int capacity) {
    capacity_ = capacity > 0 ? capacity : 0;
    count_ = 0;
    total_ = 0;
    // make_unique zeroes both arrays, so unused slots start with weight 0 and disabled.
    weights_ = std::make_unique<float[]>(capacity_);
    enabled_ = std::make_unique<unsigned char[]>(capacity_);
}

void DecisionTable::dispose() {
    weights_.reset();
    enabled_.reset();
    capacity_ = 0;
    count_ = 0;
    total_ = 0;
}

void DecisionTable::clear() {
    for (int slot = 0; slot < capacity_; ++slot) {
        weights_[slot] = 0;
        enabled_[slot] = 0;
    }
    count_ = 0;
    total_ = 0;
}

void DecisionTable::setAllChoicesEnabled(bool enabled) {
    total_ = 0;
    for (int slot = 0; slot < count_; ++slot) {
        enabled_[slot] = enabled ? 1 : 0;
        if (enabled && weights_[slot] > 0) total_ += weights_[slot];
    }
}

int DecisionTable::getEnabledChoiceCount() const {
    int enabled = 0;
    for (int slot = 0; slot < count_; ++slot) {
        if (enabled_[slot] != 0) ++enabled;
    }
    return enabled;
}

int DecisionTable::getDisabledChoiceCount() const {
    int disabled = 0;
    for (int slot = 0; slot < count_; ++slot) {
        if (enabled_[slot] != 1) ++disabled;
    }
    return disabled;
}

int DecisionTable::getChoiceCount() const { return count_; }

// Also false when there are slots but none is enabled with a positive weight.
bool DecisionTable::hasChoice() const { return total_ > 0; }

int DecisionTable::appendSlot(float weight) {
    if (isFull()) return -1;
    int slot = count_;
    occupySlot(slot, weight);
    return slot;
}

// Raises count_ itself and does not check the slot, so the caller has to make sure there is room.
void DecisionTable::occupySlot(int slot, float weight) {
    weights_[slot] = weight;
    enabled_[slot] = 1;
    if (weight > 0) total_ += weight;
    ++count_;
}

void DecisionTable::removeSlot(int slot) {
    // The sum is corrected before the shift below overwrites this weight. Later slots move down by
    // one, so any index kept for them changes.
    if (enabled_[slot] != 0 && weights_[slot] > 0) total_ -= weights_[slot];
    for (int next = slot + 1; next < count_; ++next) {
        weights_[next - 1] = weights_[next];
        enabled_[next - 1] = enabled_[next];
    }
    --count_;
    // A vacated slot reads as free when it is used again.
    weights_[count_] = 0;
    enabled_[count_] = 0;
}

void DecisionTable::addToSlotWeight(int slot, float weight) {
    float old = weights_[slot];
    float fresh = old + weight;
    if (enabled_[slot] != 0) {
        // Only the positive part of a weight is in the sum. Adding -8 to 5 gives -3 and takes off
        // just the 5; adding 6 to -2 gives 4 and adds just that 4.
        if (old >= 0) {
            if (fresh > 0) total_ += weight;
            else total_ -= old;
        } else if (fresh > 0) {
            total_ += fresh;
        }
    }
    weights_[slot] = fresh;
}

void DecisionTable::setSlotWeight(int slot, float weight) {
    float old = weights_[slot];
    if (enabled_[slot] != 0) {
        // The same rule for a replaced weight: 5 to 2 changes the sum by -3, 5 to -1 by -5, and -1
        // to 2 by +2.
        if (old >= 0) {
            if (weight >= 0) total_ += weight - old;
            else total_ -= old;
        } else if (weight >= 0) {
            total_ += weight;
        }
    }
    weights_[slot] = weight;
}

void DecisionTable::setSlotEnabled(int slot, bool enabled) {
    bool was = enabled_[slot] != 0;
    // Only a real change of state may touch the sum; otherwise enabling a slot twice would count
    // its weight twice.
    if (was != enabled && weights_[slot] > 0) total_ += enabled ? weights_[slot] : -weights_[slot];
    enabled_[slot] = enabled ? 1 : 0;
}

int DecisionTable::drawSlot() const {
    // Written as a negation so that a NaN sum is turned away too.
    if (!(total_ > 0)) return -1;
    // With weights 2, 3 and 5 the sum is 10; a fraction of 0.4 gives r = 4, slot 0 takes off 2,
    // and the remaining 2 falls within slot 1's 3.
    float r = randomFraction() * total_;
    int last = -1;
    for (int slot = 0; slot < count_; ++slot) {
        float weight = weights_[slot];
        if (enabled_[slot] == 0 || !(weight > 0)) continue;
        if (r <= weight) return slot;
        r -= weight;
        last = slot;
    }
    // Only rounding leaves r above the last interval; that choice owns the remainder.
    return last;
}

int DecisionTable::popSlot() {
    int slot = drawSlot();
    // Disabling the slot keeps its weight and index, so enabling it again restores the choice.
    if (slot >= 0) setSlotEnabled(slot, false);
    return slot;
}

const char* DecisionTable::describe(char* text, unsigned int size, const int* ids) const {
    unsigned int used = stringFormat(text, size, "\n");
    for (int slot = 0; slot < count_; ++slot) {
        const char* state = enabled_[slot] != 0 ? "ENABLED" : "DISABLED";
        // When given, ids is read for each slot in use and needs at least count_ entries.
        if (ids) {
            used += stringFormat(text + used, size - used, "%d: %d\t%0.3f\t%s\n", slot, ids[slot], weights_[slot], state);
        } else {
            used += stringFormat(text + used, size - used, "%d: %0.3f\t%s\n", slot, weights_[slot], state);
        }
    }
    stringFormat(text + used, size - used, "\ntotal = %0.3f\n", total_);
    return text;
}
