#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "support/AnalyticsLines.h"
#include "support/ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

const std::string kProgram = ProgramRun::program();
const std::string kScript = std::string(PELLORY_TEST_FIXTURES) + "/playthrough/first-session.script";

struct ScriptReplayTest : ::testing::Test {
    void TearDown() override { SettingsStore::getInstance().setDataDirectory(""); }
    TemporaryDirectory data;
};

// The recorded first minute, replayed by the real program frame by frame:
// the screens it passed are in the analytics, and the tutorial it finished
// is in the record the program left on disk.
TEST_F(ScriptReplayTest, TheFirstSessionReplaysToTheEndOfTheHandTutorial) {
    ASSERT_TRUE(std::ifstream(kProgram).good()) << "build the program first: " << kProgram;
    std::string output;
    const int status = ProgramRun::run(
        {"--headless", "--fixed-dt", "--frames", "650", "--script", kScript, "--data-dir", data.path},
        data.file("output.txt"), output);
    ASSERT_EQ(status, 0) << output;

    EXPECT_EQ(readAnalytics(data.file("analytics.jsonl")),
              (std::vector<std::string>{"HomeScreen", "MapScreen", "MapScene|ChooseLevel|Level 1|0"}))
        << output;

    SettingsStore::getInstance().setDataDirectory(data.path);
    UserData record;
    ASSERT_TRUE(record.loadData()) << "no progress record in " << data.path;
    EXPECT_TRUE(record.isPlayedHandTutorial()) << output;
    EXPECT_FALSE(record.isPlayedKnifeTutorial() || record.isPlayedBombTutorial() || record.isPlayedHourglassTutorial());
    EXPECT_EQ(record.getCurrentLevel(), 0);
    EXPECT_EQ(record.getLastLevel(), 0);
    EXPECT_EQ(record.getNumberOfStars(0), 0);
    EXPECT_EQ(record.getNumberOfStars(1), -1);
    EXPECT_TRUE(record.isBGMOn() && record.isSFXOn());
}

// The title's back key ends the program with status 0 through its own
// shutdown, also with a finger still pressing the play button in the same
// frame: what that frame made (the button's press animation) is released,
// as the sanitizer build checks.
TEST_F(ScriptReplayTest, TheTitlesBackKeyEndsTheProgramCleanlyWithAPressHeld) {
    ASSERT_TRUE(std::ifstream(kProgram).good()) << "build the program first: " << kProgram;
    const std::string script = data.file("title-back.script");
    std::ofstream(script) << "380 down 244.363 414.079\n380 key 7\n";
    std::string output;
    const int status = ProgramRun::run(
        {"--headless", "--fixed-dt", "--frames", "410", "--script", script, "--data-dir", data.path},
        data.file("output.txt"), output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("You pressed back button"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
}

}  // namespace
