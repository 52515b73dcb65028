#pragma once

#include "board/ItemType.h"

// One level as its stage file defines it: star targets, time or move limit,
// draw weight of every item kind and the starting ice of every cell. A plain
// value, copied freely.
class Stage {
public:
    static constexpr int kCellCount = 49;
    static constexpr int kMaxFrozenLevel = 3;

    Stage();

    // Fills `stage` from the dictionary file at `path`; false, leaving it
    // untouched, when the file yields nothing. Values no level can be played
    // with are logged with the file and the field and read safely: negative
    // weights as 0, ice outside 0 to 3 as the nearer end, an "Items" that is
    // not a dictionary as missing.
    static bool loadStage(Stage& stage, const char* path);

    int getTarget() const { return target; }
    int getTarget2() const { return target2; }
    int getTarget3() const { return target3; }
    // Below 1 for a level played by moves.
    int getTime() const { return time; }
    int getActionCount() const { return actionCount; }
    // 0 (after a logged assertion) for an id outside the item kinds.
    int getWeightOfItem(int id) const;
    bool hasItem(int id) const { return getWeightOfItem(id) > 0; }
    // 0 for a cell outside the 49.
    int getFrozenStatus(int cell) const;
    int getNumberOfStars(int score) const;
    void log() const;

    // A stage made in code (tests, tools) rather than read from its file.
    void setTargets(int one, int two, int three);
    void setTime(int seconds) { time = seconds; }
    void setActionCount(int moves) { actionCount = moves; }
    // Ignored (after a logged assertion) for an id outside the item kinds.
    void setWeightOfItem(int id, int weight);
    // Ignored for a cell outside the 49.
    void setFrozenStatus(int cell, int level);

private:
    int target = 0;
    int target2 = 0;
    int target3 = 0;
    int time = -1;
    int actionCount = -1;
    int itemWeights[ItemType::kCount];
    // Entry k is the cell in row k / 7 (row 0 at the bottom), column k % 7.
    int frozenStatus[kCellCount];
};
