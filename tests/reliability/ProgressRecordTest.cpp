#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"
#include "support/LogCapture.h"
#include "support/PlaythroughFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestSeed.h"
#include "tutorials/HandTutorial.h"

namespace {

using Blob = std::vector<std::uint8_t>;

// A record far enough into the game that every field holds something.
UserData progressed() {
    UserData data;
    data.CheckVersion();
    data.setLastLevel(8);
    data.setCurrentLevel(7);
    for (int level = 0; level <= 6; ++level) data.setNumberOfStars(level, 1 + level % 3);
    data.setPlayedHandTutorial(true);
    data.setPlayedBombTutorial(true);
    data.setBGMOn(false);
    return data;
}

// Within the record's ranges, with a level left to play.
void expectSane(const UserData& data) {
    EXPECT_GE(data.getCurrentLevel(), 0);
    EXPECT_LE(data.getCurrentLevel(), 99);
    EXPECT_GE(data.getLastLevel(), 0);
    EXPECT_LE(data.getLastLevel(), 99);
    for (int level = 0; level < UserData::kLevelCount; ++level) {
        ASSERT_GE(data.getNumberOfStars(level), -1) << level;
        ASSERT_LE(data.getNumberOfStars(level), 3) << level;
    }
    EXPECT_TRUE(data.isLevelUnlocked(0)) << "the first level is always there to play";
}

struct ProgressRecordTest : ::testing::Test {
    void SetUp() override { SettingsStore::getInstance().setDataDirectory(directory.path); }
    void TearDown() override { SettingsStore::getInstance().setDataDirectory(""); }
    static void store(const Blob& blob) { SettingsStore::getInstance().setBlob("Data", blob); }
    static Blob stored() {
        Blob blob;
        EXPECT_TRUE(SettingsStore::getInstance().getBlob("Data", blob));
        return blob;
    }
    TemporaryDirectory directory;
};

// A record cut anywhere, in the middle of a field too, loads in range and
// keeps every field it still holds whole.
TEST_F(ProgressRecordTest, ACutAnywhereKeepsTheWholeFieldsAndLoadsSane) {
    const UserData original = progressed();
    const Blob whole = stored();
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(UserData::kRecordSize));
    LogCapture quiet;
    for (std::size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        store(Blob(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        UserData data;
        ASSERT_TRUE(data.loadData());
        expectSane(data);
        if (length >= 8) {
            EXPECT_TRUE(data.isPlayedHandTutorial() && data.isPlayedBombTutorial() && !data.isPlayedKnifeTutorial());
            EXPECT_FALSE(data.isBGMOn());
        }
        if (length >= 12) {
            EXPECT_EQ(data.getCurrentLevel(), 7);
        }
        if (length >= 16) {
            EXPECT_EQ(data.getLastLevel(), 8);
        }
        for (int level = 0; level < UserData::kLevelCount && 16 + 4 * (level + 1) <= static_cast<int>(length); ++level)
            ASSERT_EQ(data.getNumberOfStars(level), original.getNumberOfStars(level)) << level;
        if (::testing::Test::HasFailure()) break;
    }
}

// However the bytes were damaged, the player is never left on a map where
// every level is locked.
TEST_F(ProgressRecordTest, NoDamageLocksTheFirstLevel) {
    progressed();
    Blob firstLocked = stored();
    for (int i = 16; i < 20; ++i) firstLocked[i] = 0xFF;
    std::vector<std::pair<std::string, Blob>> cases = {
        {"all ones", Blob(UserData::kRecordSize, 0xFF)},
        {"the first level's stars at -1", firstLocked},
        {"one byte of 0xFF", Blob{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
    };
    std::mt19937 random(1234);
    for (int n = 0; n < 20; ++n) {
        Blob garbage(UserData::kRecordSize + n * 7);
        for (auto& byte : garbage) byte = static_cast<std::uint8_t>(random());
        cases.emplace_back("garbage " + std::to_string(n), garbage);
    }
    LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        store(c.second);
        UserData data;
        ASSERT_TRUE(data.loadData());
        data.CheckVersion();
        expectSane(data);
        // What a later save writes is a record of the documented size, read back the same.
        data.saveData();
        EXPECT_EQ(stored().size(), static_cast<std::size_t>(UserData::kRecordSize));
        UserData again;
        ASSERT_TRUE(again.loadData());
        for (int level = 0; level < UserData::kLevelCount; ++level)
            ASSERT_EQ(again.getNumberOfStars(level), data.getNumberOfStars(level)) << level;
    }
}

// A child saves again and again through UserData, the stars of the first and
// the last level in turn, until it is killed at a random moment. Whatever the
// instant, the next run must read one whole record: the one from before the
// child or one the child saved, never a mix and never nothing.
TEST_F(ProgressRecordTest, AKillDuringASaveLeavesAWholeRecord) {
    using Clock = std::chrono::steady_clock;
    UserData before;
    before.CheckVersion();
    before.setLastLevel(99);
    before.setPlayedHandTutorial(true);
    const Clock::time_point timed = Clock::now();
    before.saveData();
    const auto saveTime =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - timed).count();

    // (first level's stars, last level's stars) of every state a save can leave.
    const std::set<std::pair<int, int>> valid = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
    const unsigned seed = testSeed(20270103);
    std::mt19937 random(seed);
    std::set<std::pair<int, int>> seen;
    const auto deadline = Clock::now() + std::chrono::seconds(4);
    int runs = 0;
    for (; runs < 150 && Clock::now() < deadline; ++runs) {
        // Every run starts from the record before the child.
        SettingsStore::getInstance().setDataDirectory(directory.path);
        UserData start;
        ASSERT_TRUE(start.loadData());
        start.setNumberOfStars(0, 0);
        start.setNumberOfStars(99, 0);
        const auto killAfter = static_cast<useconds_t>(random() % (6 * saveTime + 300));

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            alarm(20);  // never outlive a stuck test
            UserData data = start;
            for (int stars = 1;; stars = 3 - stars) {
                data.setNumberOfStars(0, stars);
                data.setNumberOfStars(99, stars);
            }
        }
        usleep(killAfter);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "seed " << seed;

        LogCapture log;
        SettingsStore::getInstance().setDataDirectory(directory.path);
        UserData next;
        ASSERT_TRUE(next.loadData()) << "run " << runs << ", seed " << seed;
        ASSERT_EQ(log.errorCount(""), 0u) << log.lines.front().second << " run " << runs << ", seed " << seed;
        const std::pair<int, int> state{next.getNumberOfStars(0), next.getNumberOfStars(99)};
        ASSERT_EQ(valid.count(state), 1u) << state.first << ", " << state.second << ": a torn record, run " << runs
                                          << ", seed " << seed;
        EXPECT_EQ(next.getLastLevel(), 99);
        EXPECT_TRUE(next.isPlayedHandTutorial());
        for (int level = 1; level < 99; ++level) ASSERT_EQ(next.getNumberOfStars(level), 0) << level;
        seen.insert(state);
    }
    EXPECT_FALSE(std::filesystem::exists(directory.file("settings.dat.corrupt")));
    // The kills must have landed both before the child's first save and after
    // some of them, or the test proved nothing.
    EXPECT_EQ(seen.count({0, 0}), 1u) << runs << " runs, seed " << seed;
    EXPECT_GE(seen.size(), 2u) << runs << " runs, seed " << seed;
}

// The game itself on a damaged record: it starts, the map offers the first
// level, and the level opens.
class DamagedRecordTest : public PlaythroughTest {};

TEST_F(DamagedRecordTest, TheGameStartsAndTheFirstLevelOpens) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& directory);
        bool freshStart;
    };
    const Case cases[] = {
        {"a settings file cut in half",
         [](const std::string& directory) {
             std::filesystem::path file = std::filesystem::path(directory) / "settings.dat";
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         true},
        {"a record of all ones",
         [](const std::string&) {
             SettingsStore::getInstance().setBlob("Data", Blob(UserData::kRecordSize, 0xFF));
             SettingsStore::getInstance().flush();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier run got somewhere, then its record was damaged.
        std::filesystem::remove(home.file("settings.dat.corrupt"));
        SettingsStore::getInstance().setDataDirectory(home.path);
        progressed();
        c.damage(home.path);

        launch();
        MapPage* map = reachTheMap();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(levelButton(map, 1)->isUnlocked());
        MainGameScene* level = openLevel(1);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(dynamic_cast<HandTutorial*>(level) != nullptr, c.freshStart);
        EXPECT_EQ(std::filesystem::exists(home.file("settings.dat.corrupt")), c.freshStart);
        pressPlay(level);
        seconds(1);
        expectSane(storedRecord());
    }
}

}  // namespace
