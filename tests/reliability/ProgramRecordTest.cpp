#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "support/ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

// The program's runs on a data folder, read back through the game's own record.
struct ProgramRecordTest : ::testing::Test {
    void TearDown() override { SettingsStore::getInstance().setDataDirectory(""); }

    UserData record() const {
        SettingsStore::getInstance().setDataDirectory(data.path);
        UserData stored;
        EXPECT_TRUE(stored.loadData()) << "no record in " << data.path;
        return stored;
    }

    static std::array<bool, 6> switches(const UserData& r) {
        return {r.isPlayedHandTutorial(), r.isPlayedKnifeTutorial(), r.isPlayedBombTutorial(),
                r.isPlayedHourglassTutorial(), r.isBGMOn(), r.isSFXOn()};
    }

    std::vector<std::string> bot(const char* level, const char* runs) const {
        return {"--autoplay", "--level", level, "--runs", runs, "--data-dir", data.path};
    }

    TemporaryDirectory data;
};

// Two bots on one folder at once, on levels 10 and 20: both wins stay.
TEST_F(ProgramRecordTest, TwoCopiesSavingAtOnceBothKeepTheirStars) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(data.file("settings.dat"));
        pid_t ten = ProgramRun::start(bot("10", "5"), data.file("ten.txt"));
        pid_t twenty = ProgramRun::start(bot("20", "5"), data.file("twenty.txt"));
        ASSERT_EQ(ProgramRun::wait(ten), 0) << ProgramRun::read(data.file("ten.txt"));
        ASSERT_EQ(ProgramRun::wait(twenty), 0) << ProgramRun::read(data.file("twenty.txt"));
        const UserData both = record();
        ASSERT_GE(both.getNumberOfStars(9), 1);
        ASSERT_GE(both.getNumberOfStars(19), 1);
        ASSERT_GE(both.getLastLevel(), 19);
    }
}

// The bot's quiet and skipped tutorials never reach the record, whether it
// ends or is killed mid-run; its level results do.
TEST_F(ProgramRecordTest, TheBotLeavesThePlayersSwitchesAsTheyWere) {
    const struct {
        const char* what;
        bool handPlayed;
        bool soundOn;
        const char* level;
        bool killed;
    } cases[] = {
        {"a whole run, sound on, no tutorial played", false, true, "5", false},
        {"killed on level 1, the hand tutorial played, sound off", true, false, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(data.file("settings.dat"));
        SettingsStore::getInstance().setDataDirectory(data.path);
        UserData before;
        before.CheckVersion();
        before.setPlayedHandTutorial(c.handPlayed);
        before.setSoundOn(c.soundOn);

        pid_t child = ProgramRun::start(bot(c.level, c.killed ? "100000" : "1"), data.file("output.txt"));
        if (c.killed) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            kill(child, SIGKILL);
        }
        const int status = ProgramRun::wait(child);
        if (!c.killed) {
            ASSERT_EQ(status, 0) << ProgramRun::read(data.file("output.txt"));
        }

        const UserData after = record();
        EXPECT_EQ(switches(after), switches(before));
        if (!c.killed) {
            EXPECT_GE(after.getNumberOfStars(4), 1) << "the bot's win is kept";
        }
    }
}

}  // namespace
