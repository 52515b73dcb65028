#include <gtest/gtest.h>

#include <sys/stat.h>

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

const std::string kScript = std::string(PELLORY_TEST_FIXTURES) + "/playthrough/first-session.script";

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
    for (int round = 0; round < 4; ++round) {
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

// Command lines that would lose a record or a file, or silently ignore what
// was asked: each is refused with its status and a message, a refused one
// leaves the record in the data folder as it was, and no part of a failed
// output is left.
TEST_F(ProgramRecordTest, CommandLinesThatWouldLoseWorkAreRefused) {
    TemporaryDirectory outputs;
    const std::string record = data.file("settings.dat");
    const std::string dataName = std::filesystem::path(data.path).filename().string();
    std::filesystem::create_symlink(record, outputs.file("link-to-record"));
    const std::string headless[] = {"--headless", "--fixed-dt", "--frames", "2", "--data-dir", data.path};
    auto run = [&](std::vector<std::string> rest) {
        std::vector<std::string> words(std::begin(headless), std::end(headless));
        words.insert(words.end(), rest.begin(), rest.end());
        return words;
    };
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string says;
        // When set, the file must not be there afterwards.
        std::string absent;
        rlim_t fileSizeLimit;
    } cases[] = {
        // Outputs aimed at the store's own files, by any path.
        {run({"--screenshot", record}), 2, "--screenshot", "", RLIM_INFINITY},
        {run({"--record", data.path + "/../" + dataName + "/./settings.dat"}), 2, "would write over the progress record",
         "", RLIM_INFINITY},
        {run({"--record", outputs.file("link-to-record")}), 2, "would write over the progress record", "",
         RLIM_INFINITY},
        {run({"--screenshot", data.file("settings.dat.corrupt.3")}), 2, "would write over the progress record", "",
         RLIM_INFINITY},
        {{"--autoplay", "--level", "1", "--data-dir", data.path, "--report", record}, 2,
         "--report " + record + " would write over the progress record's own file", "", RLIM_INFINITY},
        // Outputs that cannot be written: exit 1, the file named, nothing half written.
        {run({"--screenshot", "/dev/full"}), 1, "/dev/full", "", RLIM_INFINITY},
        {run({"--record", "/dev/full"}), 1, "/dev/full", "", RLIM_INFINITY},
        {{"--autoplay", "--level", "1", "--data-dir", data.path, "--report", "/dev/full"}, 1, "/dev/full", "",
         RLIM_INFINITY},
        {run({"--screenshot", outputs.file("shot.png")}), 1, outputs.file("shot.png"), outputs.file("shot.png"), 2000},
        {{"--headless", "--fixed-dt", "--frames", "700", "--data-dir", data.path, "--script", kScript, "--record",
          outputs.file("input.txt")},
         1, outputs.file("input.txt"), outputs.file("input.txt"), 600},
        // Options that conflict or repeat.
        {{"--soak", "--autoplay", "--level", "3"}, 2, "--autoplay does not go with --soak", "", RLIM_INFINITY},
        {{"--soak", "--level", "5", "--frames", "2"}, 2, "--level does not go with --soak", "", RLIM_INFINITY},
        {{"--autoplay", "--level", "2", "--frames", "5"}, 2, "--frames does not go with --autoplay", "",
         RLIM_INFINITY},
        {{"--headless", "--level", "3", "--level", "4"}, 2, "--level is given twice", "", RLIM_INFINITY},
        {run({"--data-dir", outputs.path}), 2, "--data-dir is given twice", "", RLIM_INFINITY},
    };
    SettingsStore::getInstance().setDataDirectory(data.path);
    UserData progress;
    progress.CheckVersion();
    progress.setLastLevel(12);
    progress.setNumberOfStars(3, 2);
    ASSERT_FALSE(ProgramRun::read(record).empty());
    for (const auto& c : cases) {
        const std::string before = ProgramRun::read(record);
        std::string line;
        for (const std::string& word : c.arguments) line += word + " ";
        SCOPED_TRACE(line);
        std::string output;
        EXPECT_EQ(ProgramRun::run(c.arguments, outputs.file("output.txt"), output, c.fileSizeLimit), c.status)
            << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // A refused command line plays nothing; a failed output may follow a game that saved.
        if (c.status == 2) {
            EXPECT_EQ(ProgramRun::read(record), before) << "the record changed";
        }
        if (!c.absent.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.absent)) << "a partial " << c.absent;
        }
    }
}

// A FIFO where the analytics log goes neither hangs the game nor keeps it
// from ending: it is refused with a message, and the run goes on.
TEST_F(ProgramRecordTest, AFifoInPlaceOfTheAnalyticsLogIsRefused) {
    const std::string fifo = data.file("analytics.jsonl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string output;
    const int status = ProgramRun::run({"--headless", "--fixed-dt", "--frames", "200", "--data-dir", data.path},
                                       data.file("output.txt"), output);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("cannot append to " + fifo + ": not a regular file (a FIFO)"), std::string::npos) << output;
}

}  // namespace
