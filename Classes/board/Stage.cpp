/*
 * Turns a level's dictionary file into plain numbers and answers questions about them. loadStage
 * looks up each key on its own and writes only what it finds, so a missing key leaves the value
 * the stage already had; a fresh Stage therefore ends up with the defaults there. "Items" and
 * "FrozenStatus" differ: once present and readable they rewrite their whole array, with 0 for
 * entries they do not mention. The accessors guard their indexes, since kind ids and cell numbers
 * come from callers.
 */
#include "board/Stage.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "common/GameAssert.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A star key of its own wins; "Target" stands in for a missing one.
void readTarget(const ValueMap& map, const char* key, int& target) {
    const Value* value = find(map, key);
    if (!value) value = find(map, "Target");
    if (value) target = value->asInt();
}

// Pieces between commas, read as atoi does; cells the text does not reach are
// free. Levels outside the ice's 0 to 3 are brought to the nearer end.
void readFrozenStatus(const std::string& text, const char* path, int (&frozenStatus)[Stage::kCellCount]) {
    std::size_t start = 0;
    for (int cell = 0; cell < Stage::kCellCount; ++cell) {
        // The last piece sets start to one past the size, which ends the reading; a start equal to
        // the size is still an empty piece, read as 0. So "1,,5" gives 1, 0, then 5 brought down
        // to 3, and 0 for the other 46 cells.
        if (start > text.size()) {
            frozenStatus[cell] = 0;
            continue;
        }
        std::size_t comma = text.find(',', start);
        std::size_t end = comma == std::string::npos ? text.size() : comma;
        int level = std::atoi(text.substr(start, end - start).c_str());
        frozenStatus[cell] = std::clamp(level, 0, Stage::kMaxFrozenLevel);
        if (frozenStatus[cell] != level)
            logError("Stage file \"%s\": \"FrozenStatus\" piece %d is %d, outside 0 to %d; read as %d", path, cell,
                     level, Stage::kMaxFrozenLevel, frozenStatus[cell]);
        start = end + 1;
    }
}

// Every kind from its name; a missing one weighs 0, and so does a negative
// weight, which no draw could make sense of.
void readWeights(const ValueMap& weights, const char* path, int (&itemWeights)[ItemType::kCount]) {
    // Goes by the known kinds and not by the file's keys, so a name in the file that matches no
    // kind is passed over silently.
    for (int id = 0; id < ItemType::kCount; ++id) {
        const char* name = ItemType::getItemType(id)->getName();
        const Value* weight = find(weights, name);
        itemWeights[id] = weight ? weight->asInt() : 0;
        if (itemWeights[id] < 0) {
            logError("Stage file \"%s\": \"Items\" weight of \"%s\" is %d, below 0; read as 0", path, name,
                     itemWeights[id]);
            itemWeights[id] = 0;
        }
    }
}
}  // namespace

// Zeroes both arrays, which have no initializers of their own; without this a key missing from the
// file would leave them indeterminate.
Stage::Stage() : itemWeights(), frozenStatus() {}

bool Stage::loadStage(Stage& stage, const char* path) {
    ValueMap map = FileUtils::getInstance().getValueMapFromFile(path ? path : "");
    if (map.empty()) return false;
    readTarget(map, "Target1Star", stage.target);
    readTarget(map, "Target2Star", stage.target2);
    readTarget(map, "Target3Star", stage.target3);
    if (const Value* time = find(map, "Time")) stage.time = time->asInt();
    if (const Value* action = find(map, "Action")) stage.actionCount = action->asInt();
    if (const Value* items = find(map, "Items")) {
        if (items->getType() == Value::Type::Dictionary)
            readWeights(items->asValueMap(), path, stage.itemWeights);
        else
            logError("Stage file \"%s\": \"Items\" is not a dictionary; the weights keep their values", path);
    }
    // Checked even when "Items" was missing, against whatever weights the stage then holds.
    if (std::none_of(std::begin(stage.itemWeights), std::end(stage.itemWeights), [](int weight) { return weight > 0; }))
        logError("Stage file \"%s\": no kind in \"Items\" weighs more than 0; the board is dealt bananas", path);
    if (const Value* frozen = find(map, "FrozenStatus"))
        readFrozenStatus(frozen->asString(), path, stage.frozenStatus);
    return true;
}

int Stage::getWeightOfItem(int id) const {
    if (!GAME_ASSERT(id >= 0 && id < ItemType::kCount, "Item kind id out of range", GAME_SOURCE("Stage"))) return 0;
    return itemWeights[id];
}

// Stores the weight as given; negative ones are turned into 0 only when read from a file.
void Stage::setWeightOfItem(int id, int weight) {
    if (!GAME_ASSERT(id >= 0 && id < ItemType::kCount, "Item kind id out of range", GAME_SOURCE("Stage"))) return;
    itemWeights[id] = weight;
}

int Stage::getFrozenStatus(int cell) const { return cell >= 0 && cell < kCellCount ? frozenStatus[cell] : 0; }

void Stage::setFrozenStatus(int cell, int level) {
    if (cell >= 0 && cell < kCellCount) frozenStatus[cell] = level;
}

void Stage::setTargets(int one, int two, int three) {
    target = one;
    target2 = two;
    target3 = three;
}

// Expects the targets in ascending order, and reaching one exactly earns its star: with 100, 200
// and 300 a score of 200 gives 2. A file with only "Target" makes all three equal, so the result
// is either 0 or 3.
int Stage::getNumberOfStars(int score) const {
    if (score < target) return 0;
    if (score < target2) return 1;
    if (score < target3) return 2;
    return 3;
}

void Stage::log() const {
    logDebug("Target 1: %d", target);
    logDebug("Target 2: %d", target2);
    logDebug("Target 3: %d", target3);
    logDebug("Time: %d", time);
    for (int id = 0; id < ItemType::kCount; ++id) {
        logDebug("%s: %d", ItemType::getItemType(id)->getName(), itemWeights[id]);
    }
}
