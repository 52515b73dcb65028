#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "support/AnalyticsLines.h"
#include "support/TemporaryDirectory.h"

namespace {

const std::string kProgram = std::string(PELLORY_BINARY_DIR) + "/app/pellory";
const std::string kScript = std::string(PELLORY_TEST_FIXTURES) + "/playthrough/first-session.script";

// Runs the program with these arguments and no display or sound device;
// its exit status (-1 when it did not exit by itself), its output in `output`.
int runProgram(const std::vector<std::string>& arguments, const std::string& outputFile, std::string& output) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(outputFile.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(kProgram.c_str(), argv.data());
        _exit(127);
    }
    // A stuck replay must fail the test, not hang it.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(outputFile);
    std::ostringstream text;
    text << in.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    const int status = runProgram(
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
    const int status = runProgram(
        {"--headless", "--fixed-dt", "--frames", "410", "--script", script, "--data-dir", data.path},
        data.file("output.txt"), output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("You pressed back button"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
}

}  // namespace
