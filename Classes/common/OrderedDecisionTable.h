#pragma once

#include "common/DecisionTable.h"

// Choices named by their position in the table.
class OrderedDecisionTable : public DecisionTable {
public:
    // Appends; false when full.
    bool addChoice(float weight) override;
    // Fills a free position while the table has room, afterwards adds to the
    // weight of the position. Refuses (after an assertion) a position it cannot use.
    bool addChoice(int position, float weight) override;
    // Not supported: positions never move.
    bool removeChoice(int position) override;
    float getProbability(int position) const override;
    bool setProbability(int position, float weight) override;
    bool isChoiceEnabled(int position) const override;
    bool setChoiceEnabled(int position, bool enabled) override;
    int select() const override;
    int pop() override;
    const char* getDescription() const override;
};
