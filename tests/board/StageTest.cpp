/*
 * Reads Stage objects from fixture files and from the hundred shipped levels, and checks what each
 * key sets, what absent or malformed values do, how stars are counted and what is logged.
 * loadStage() fills a Stage the caller has already made and returns whether the file could be
 * read. That is why several tests put marker values in first: they show whether loading kept or
 * replaced them. A LogCapture collects what is logged while it exists, so it has to be created
 * before the call whose messages are wanted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Stage.h"
#include "support/LogCapture.h"

namespace {
// The build has to define PELLORY_TEST_FIXTURES as the path of the fixture directory; the slash
// after it is added here.
std::string fixture(const char* name) { return std::string(PELLORY_TEST_FIXTURES) + "/stages/" + name; }

// The temporary string lives until the call returns, so its c_str() is valid for the whole load
// but must not be kept afterwards.
bool load(Stage& stage, const char* name) { return Stage::loadStage(stage, fixture(name).c_str()); }

int frozenCells(const Stage& stage) {
    int frozen = 0;
    // Adds 1 for each frozen cell whatever its level, so a cell at level 3 counts once.
    for (int cell = 0; cell < Stage::kCellCount; ++cell) frozen += stage.getFrozenStatus(cell) != 0;
    return frozen;
}
}  // namespace

TEST(Stage, ConstructedEmpty) {
    Stage stage;
    EXPECT_EQ(stage.getTarget(), 0);
    EXPECT_EQ(stage.getTarget3(), 0);
    // Time and moves start at -1, meaning not set, while the targets start at 0.
    EXPECT_EQ(stage.getTime(), -1);
    EXPECT_EQ(stage.getActionCount(), -1);
    for (int id = 0; id < ItemType::kCount; ++id) EXPECT_FALSE(stage.hasItem(id));
    EXPECT_EQ(frozenCells(stage), 0);
}

TEST(Stage, CompleteFileSetsEveryField) {
    Stage stage;
    ASSERT_TRUE(load(stage, "complete.plist"));
    EXPECT_EQ(stage.getTarget(), 1000) << "a star key of its own beats \"Target\"";
    EXPECT_EQ(stage.getTarget2(), 2500);
    EXPECT_EQ(stage.getTarget3(), 4000);
    EXPECT_EQ(stage.getTime(), 90);
    EXPECT_EQ(stage.getActionCount(), 25);
    // Indexed by item id, one weight for each of the 13 kinds. If kCount grew, the new entries
    // would be 0 until filled in here.
    const int weights[ItemType::kCount] = {10, 11, 12, 13, 14, 15, 16, 17, 4, 3, 2, 1, 5};
    for (int id = 0; id < ItemType::kCount; ++id) {
        EXPECT_EQ(stage.getWeightOfItem(id), weights[id]) << ItemType::getItemType(id)->getName();
    }
    EXPECT_EQ(stage.getFrozenStatus(0), 1) << "bottom-left cell";
    // Row 6, column 6: 6 * 7 + 6 = 48, the last cell.
    EXPECT_EQ(stage.getFrozenStatus(48), 3) << "top-right cell";
    EXPECT_EQ(frozenCells(stage), 2);
    Stage copy = stage;
    EXPECT_EQ(copy.getWeightOfItem(12), 5);
    EXPECT_EQ(copy.getFrozenStatus(48), 3);
}

TEST(Stage, TargetAloneFillsAllThreeStars) {
    Stage stage;
    ASSERT_TRUE(load(stage, "target-only.plist"));
    EXPECT_EQ(stage.getTarget(), 500);
    EXPECT_EQ(stage.getTarget2(), 500);
    EXPECT_EQ(stage.getTarget3(), 500);
    // With all three targets at 500, one point decides between no star and three.
    EXPECT_EQ(stage.getNumberOfStars(499), 0);
    EXPECT_EQ(stage.getNumberOfStars(500), 3);
    EXPECT_LT(stage.getTime(), 1) << "played by moves";
    EXPECT_EQ(stage.getActionCount(), -1) << "no \"Action\" key keeps the value";
    EXPECT_EQ(stage.getWeightOfItem(0), 5);
    EXPECT_EQ(stage.getWeightOfItem(8), 0);
    EXPECT_FALSE(stage.hasItem(8));
}

TEST(Stage, FrozenPiecesReadLikeAtoi) {
    Stage stage;
    ASSERT_TRUE(load(stage, "target-only.plist"));
    // " 2", "x", "", "3abc", then zeros; piece 49 is "1", the 50th is ignored.
    const int expected[] = {2, 0, 0, 3, 0};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(stage.getFrozenStatus(k), expected[k]) << "piece " << k;
    EXPECT_EQ(stage.getFrozenStatus(48), 1);
    // Cells 0, 3 and 48. The pieces that do not start with a number count as 0, and the ignored
    // one adds nothing.
    EXPECT_EQ(frozenCells(stage), 3);
}

TEST(Stage, MissingKeysKeepWhatTheStageHeld) {
    Stage stage;
    stage.setTime(45);
    stage.setWeightOfItem(3, 9);
    // Freezing every cell first shows the difference from a missing key: once the text is there,
    // all 49 cells are rewritten, even those past its end.
    for (int cell = 0; cell < Stage::kCellCount; ++cell) stage.setFrozenStatus(cell, 2);
    ASSERT_TRUE(load(stage, "partial.plist"));
    EXPECT_EQ(stage.getTarget(), 300);
    EXPECT_EQ(stage.getTarget2(), 600);
    EXPECT_EQ(stage.getTarget3(), 300);
    EXPECT_EQ(stage.getTime(), 45);
    EXPECT_EQ(stage.getActionCount(), 18);
    EXPECT_EQ(stage.getWeightOfItem(3), 9);
    // "3,2," covers three cells; the cells the text does not reach are free.
    EXPECT_EQ(stage.getFrozenStatus(0), 3);
    EXPECT_EQ(stage.getFrozenStatus(1), 2);
    // The comma at the end of "3,2," leaves an empty third piece, which reads as 0, so two frozen
    // cells remain.
    EXPECT_EQ(frozenCells(stage), 2);
}

TEST(Stage, UnreadableFilesLeaveTheStageUntouched) {
    for (const char* name : {"empty.plist", "no-such-stage.plist"}) {
        LogCapture quiet;
        Stage stage;
        // 7 is a marker: a load that cleared or half filled the stage before failing would change
        // it.
        stage.setTargets(7, 0, 0);
        EXPECT_FALSE(load(stage, name)) << name;
        EXPECT_EQ(stage.getTarget(), 7) << name;
        EXPECT_EQ(stage.getTime(), -1) << name;
    }
    LogCapture quiet;
    Stage stage;
    // A null path counts as an unreadable file and gives false.
    EXPECT_FALSE(Stage::loadStage(stage, nullptr));
}

TEST(Stage, StarsCompareInOrder) {
    Stage stage;
    struct Case {
        int target, target2, target3, score, stars;
    };
    // Counting stops at the first target missed. With 100/50/300 a score of 75 earns nothing
    // although it passes 50, while 150 earns two. Reaching a target exactly is enough, so 0 points
    // against three zero targets give three stars.
    const Case cases[] = {
        {100, 200, 300, 99, 0},  {100, 200, 300, 100, 1}, {100, 200, 300, 299, 2}, {100, 200, 300, 300, 3},
        {100, 50, 300, 75, 0},   {100, 50, 300, 150, 2},  {0, 0, 0, 0, 3},          {100, 200, 300, -5, 0},
    };
    for (const Case& c : cases) {
        stage.setTargets(c.target, c.target2, c.target3);
        EXPECT_EQ(stage.getNumberOfStars(c.score), c.stars) << c.target << "/" << c.target2 << "/" << c.target3
                                                            << " score " << c.score;
    }
}

TEST(Stage, WeightOfAnUnknownKindIsZero) {
    Stage stage;
    ASSERT_TRUE(load(stage, "complete.plist"));
    LogCapture log;
    // Ids run from 0 to 12, so 13 and -1 are the nearest ones outside. Each logs one assertion,
    // and the call still returns 0 or false.
    EXPECT_EQ(stage.getWeightOfItem(13), 0);
    EXPECT_FALSE(stage.hasItem(-1));
    EXPECT_EQ(log.assertions().size(), 2u);
}

TEST(Stage, LogListsTargetsTimeAndWeights) {
    Stage stage;
    ASSERT_TRUE(load(stage, "complete.plist"));
    LogCapture log;
    stage.log();
    ASSERT_EQ(log.lines.size(), 17u);
    EXPECT_EQ(log.lines[0].second, "Target 1: 1000");
    EXPECT_EQ(log.lines[3].second, "Time: 90");
    EXPECT_EQ(log.lines[13].second, "Crab-apple: 3");
    EXPECT_EQ(log.lines[16].second, "Bomb: 5");
}

// Values no level can be played with are named, file and field, and read
// the safe way; the shipped stages have none of them.
TEST(Stage, ValuesOutsideTheFormatAreNamedAndReadSafely) {
    const struct {
        const char* file;
        std::vector<std::string> warnings;
    } cases[] = {
        {"out-of-range.plist",
         {"\"Items\" weight of \"Bomb\" is -3, below 0; read as 0", "\"FrozenStatus\" piece 0 is 4, outside 0 to 3",
          "\"FrozenStatus\" piece 1 is -1, outside 0 to 3", "\"FrozenStatus\" piece 3 is 9, outside 0 to 3"}},
        {"items-not-a-dictionary.plist",
         {"\"Items\" is not a dictionary", "no kind in \"Items\" weighs more than 0"}},
        {"zero-weights.plist",
         {"\"Items\" weight of \"Peach\" is -2", "no kind in \"Items\" weighs more than 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        Stage stage;
        ASSERT_TRUE(load(stage, c.file));
        // The number of errors naming the file has to match the list, so a warning nobody expected
        // fails the case too.
        EXPECT_EQ(log.errorCount("Stage file \"" + fixture(c.file) + "\""), c.warnings.size());
        for (const std::string& warning : c.warnings) EXPECT_TRUE(log.hasError(warning)) << warning;
        for (int id = 0; id < ItemType::kCount; ++id) EXPECT_GE(stage.getWeightOfItem(id), 0);
        for (int cell = 0; cell < Stage::kCellCount; ++cell) {
            EXPECT_GE(stage.getFrozenStatus(cell), 0);
            EXPECT_LE(stage.getFrozenStatus(cell), Stage::kMaxFrozenLevel);
        }
    }
    Stage stage;
    ASSERT_TRUE(load(stage, "out-of-range.plist"));
    // Levels are brought to the nearer end of 0 to 3: 4 and 9 become 3, -1 becomes 0, and piece 2
    // was in range.
    const int frozen[] = {3, 0, 2, 3};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(stage.getFrozenStatus(k), frozen[k]) << k;
    // The negative weight of the bomb does not spoil the other weights in the same dictionary.
    EXPECT_EQ(stage.getWeightOfItem(ItemType::BANANA.getID()), 5);

    LogCapture log;
    for (int level = 1; level <= 100; ++level) {
        // A new Stage for each level, so a key missing in one file cannot be covered by a value
        // from the level before.
        Stage shipped;
        ASSERT_TRUE(Stage::loadStage(shipped, ("stages/stage" + std::to_string(level) + ".plist").c_str())) << level;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
}
