#pragma once

#include <memory>

#include "common/DecisionTable.h"

// Choices named by an id the caller picks; draws walk them in the order added.
class DisorderedDecisionTable : public DecisionTable {
public:
    void construct(int capacity) override;
    void dispose() override;
    // Not supported: a choice needs an id.
    bool addChoice(float weight) override;
    // Adds to the weight of a known id, else appends; false when full.
    bool addChoice(int id, float weight) override;
    bool removeChoice(int id) override;
    // -1 when there is no such id.
    float getProbability(int id) const override;
    bool setProbability(int id, float weight) override;
    bool isChoiceEnabled(int id) const override;
    bool setChoiceEnabled(int id, bool enabled) override;
    int select() const override;
    int pop() override;
    const char* getDescription() const override;

private:
    int findSlot(int id) const;
    int idOf(int slot) const { return slot < 0 ? -1 : ids_[slot]; }

    std::unique_ptr<int[]> ids_;
};
