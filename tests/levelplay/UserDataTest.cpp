/*
 * Checks the player's progress record through its setters and through the bytes it stores. The
 * fixture points the settings store at a temporary directory, where the record is kept as a blob
 * of 420 bytes under the key "Data". Tests either change a record and inspect the blob, or write a
 * blob by hand and load it. The blob holds the version in byte 0, flags at 4, current level at 8,
 * last level at 12, a hundred star words from 16, and the Sorvel byte at 416.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"

namespace {
using Blob = std::vector<std::uint8_t>;

// Reads four bytes, lowest first: 2D 00 00 00 gives 45. The top byte is widened to unsigned before
// the shift, since 0x80 or more shifted by 24 would not fit a signed int. The caller keeps offset
// + 3 inside the blob.
std::uint32_t wordAt(const Blob& blob, std::size_t offset) {
    return blob[offset] | blob[offset + 1] << 8 | blob[offset + 2] << 16 | static_cast<std::uint32_t>(blob[offset + 3]) << 24;
}

// The reverse of wordAt. A locked level's -1 is written as 0xFFFFFFFF.
void putWord(Blob& blob, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) blob[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Every test gets a fresh, empty data directory.
struct UserDataTest : ::testing::Test {
    void SetUp() override { SettingsStore::getInstance().setDataDirectory(directory.path); }
    // Lets go of the directory while it still exists, as the member is destroyed only after this.
    void TearDown() override { SettingsStore::getInstance().setDataDirectory(""); }

    bool stored(Blob& blob) { return SettingsStore::getInstance().getBlob("Data", blob); }
    void store(const Blob& blob) { SettingsStore::getInstance().setBlob("Data", blob); }
    // Empties the key, so that a later stored() tells whether something was written since.
    void forgetStored() { SettingsStore::getInstance().remove("Data"); }
    // Reads the store back from disk, as the next run of the game would.
    void reopen() { SettingsStore::getInstance().setDataDirectory(directory.path); }

    // Stars of -1 mean a locked level and 0 an unlocked one without stars, so a fresh record has
    // level 0 open and the rest locked.
    void expectFreshLevels(const UserData& data) {
        EXPECT_EQ(data.getCurrentLevel(), 0);
        EXPECT_EQ(data.getLastLevel(), 0);
        EXPECT_EQ(data.getNumberOfStars(0), 0);
        for (int level = 1; level < UserData::kLevelCount; ++level) ASSERT_EQ(data.getNumberOfStars(level), -1) << level;
    }

    TemporaryDirectory directory;
};
}  // namespace

TEST_F(UserDataTest, FirstRunStoresAFreshMigratedRecord) {
    UserData data;
    // Nothing is stored yet, so loading fails, and the record keeps its starting values.
    // CheckVersion is then what puts the blob on disk.
    EXPECT_FALSE(data.loadData());
    data.CheckVersion();
    expectFreshLevels(data);
    EXPECT_TRUE(data.isBGMOn());
    EXPECT_TRUE(data.isSFXOn());
    EXPECT_FALSE(data.isPlayedHandTutorial() || data.isPlayedKnifeTutorial() || data.isPlayedBombTutorial() ||
                 data.isPlayedHourglassTutorial());
    EXPECT_FALSE(data.isSorvelInstalled());

    reopen();
    Blob blob;
    ASSERT_TRUE(stored(blob));
    ASSERT_EQ(blob.size(), 420u);
    EXPECT_EQ(blob[0], 1);
    // 0x30 is music (0x10) and effects (0x20) both on, with no tutorial played.
    EXPECT_EQ(wordAt(blob, 4), 0x30u);
    EXPECT_EQ(wordAt(blob, 8), 0u);
    EXPECT_EQ(wordAt(blob, 12), 0u);
    EXPECT_EQ(wordAt(blob, 16), 0u);
    // The last star word starts at 16 + 4 * 99 = 412 and ends just before byte 416.
    for (std::size_t level = 1; level < 100; ++level) ASSERT_EQ(wordAt(blob, 16 + 4 * level), 0xFFFFFFFFu);
    // Byte 416 is the Sorvel mark, still unset here; the others are padding, which must be written
    // as zeros.
    for (std::size_t reserved : {1u, 2u, 3u, 416u, 417u, 418u, 419u}) EXPECT_EQ(blob[reserved], 0) << reserved;
}

TEST_F(UserDataTest, EverythingSurvivesTheNextRun) {
    UserData data;
    // Also raises the last level to 12, which is why level 12 is unlocked after the reload and 13
    // is not.
    data.setCurrentLevel(12);
    data.setNumberOfStars(3, 2);
    data.setPlayedBombTutorial(true);
    data.setPlayedHourglassTutorial(true);
    data.setSFXOn(false);
    // Does not save by itself; the hand tutorial setter below writes it out.
    data.setSorvelInstalled();
    data.setPlayedHandTutorial(true);  // saves, carrying the flag set above

    reopen();
    UserData next;
    ASSERT_TRUE(next.loadData());
    next.CheckVersion();
    EXPECT_EQ(next.getCurrentLevel(), 12);
    EXPECT_EQ(next.getLastLevel(), 12);
    EXPECT_EQ(next.getNumberOfStars(3), 2);
    EXPECT_TRUE(next.isLevelUnlocked(12));
    EXPECT_FALSE(next.isLevelUnlocked(13));
    EXPECT_TRUE(next.isPlayedHandTutorial());
    EXPECT_FALSE(next.isPlayedKnifeTutorial());
    EXPECT_TRUE(next.isPlayedBombTutorial());
    EXPECT_TRUE(next.isPlayedHourglassTutorial());
    EXPECT_TRUE(next.isBGMOn());
    EXPECT_FALSE(next.isSFXOn());
    EXPECT_TRUE(next.isSorvelInstalled());
}

// Moving the current level past the last one raises the last level and opens all levels up to it.
// Lowering the last level locks those above and pulls the current level down with it.
TEST_F(UserDataTest, LevelMovesUnlockAndLock) {
    UserData data;
    data.setLastLevel(2);
    // The last level goes from 2 to 5, so levels 3 to 5 change from -1 to 0 stars and 6 stays
    // locked.
    data.setCurrentLevel(5);
    EXPECT_EQ(data.getLastLevel(), 5);
    EXPECT_EQ(data.getCurrentLevel(), 5);
    EXPECT_TRUE(data.isLastLevel());
    for (int level = 0; level <= 5; ++level) EXPECT_EQ(data.getNumberOfStars(level), 0) << level;
    EXPECT_EQ(data.getNumberOfStars(6), -1);

    data.setLastLevel(7);
    data.setCurrentLevel(6);
    // Levels 4 to 7 are locked again, and the current level, 6 until now, falls to 3.
    data.setLastLevel(3);
    EXPECT_EQ(data.getCurrentLevel(), 3);
    for (int level = 4; level <= 7; ++level) EXPECT_FALSE(data.isLevelUnlocked(level)) << level;
    EXPECT_TRUE(data.isLevelUnlocked(3));

    data.setCurrentLevel(1);
    EXPECT_TRUE(data.nextLevel());
    EXPECT_EQ(data.getCurrentLevel(), 2);
    EXPECT_EQ(data.getLastLevel(), 3) << "moving below the last level unlocks nothing";
    EXPECT_FALSE(data.isLastLevel());

    // Jumping to 98 unlocks up to it, and the next step opens 99. From there nextLevel returns
    // false and stays put, as 99 is the highest index.
    data.setCurrentLevel(98);
    EXPECT_TRUE(data.nextLevel());
    EXPECT_EQ(data.getCurrentLevel(), 99);
    EXPECT_EQ(data.getNumberOfStars(99), 0);
    EXPECT_FALSE(data.nextLevel());
    EXPECT_EQ(data.getCurrentLevel(), 99);
}

TEST_F(UserDataTest, SettersSaveOnlyWhenSomethingChanges) {
    UserData data;
    Blob blob;
    // The rows run in order on one record, so each must set a value it does not hold yet. By the
    // last row, for example, the current level row has already raised the last level to 4, and 9
    // is still a change.
    struct Case {
        const char* what;
        void (*change)(UserData&);
    };
    // Each change is applied twice; the second application must not write.
    const Case cases[] = {
        {"knife tutorial", [](UserData& d) { d.setPlayedKnifeTutorial(true); }},
        {"hand tutorial", [](UserData& d) { d.setPlayedHandTutorial(true); }},
        {"music off", [](UserData& d) { d.setBGMOn(false); }},
        {"stars", [](UserData& d) { d.setNumberOfStars(0, 3); }},
        {"current level", [](UserData& d) { d.setCurrentLevel(4); }},
        {"last level", [](UserData& d) { d.setLastLevel(9); }},
    };
    for (const Case& c : cases) {
        c.change(data);
        EXPECT_TRUE(stored(blob)) << c.what << " saved";
        // Without this, the first write would still be found after the second change.
        forgetStored();
        c.change(data);
        EXPECT_FALSE(stored(blob)) << c.what << " saved again";
    }
    // The store is empty here, since the loop's last row was forgotten and its repeat wrote
    // nothing.
    data.setSorvelInstalled();
    EXPECT_FALSE(stored(blob)) << "waits for the next save";
}

TEST_F(UserDataTest, SoundIsOnWhileEitherBitIs) {
    struct Case {
        bool music, effects, sound;
    };
    const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    // One record serves all rows, which works because each row sets both bits.
    UserData data;
    for (const Case& c : cases) {
        data.setBGMOn(c.music);
        data.setSFXOn(c.effects);
        EXPECT_EQ(data.isSoundOn(), c.sound) << c.music << c.effects;
    }
    // Both bits are off after the last row, so this shows that the joint setter turns on both.
    data.setSoundOn(true);
    EXPECT_TRUE(data.isBGMOn() && data.isSFXOn());
    data.setSoundOn(false);
    EXPECT_FALSE(data.isBGMOn() || data.isSFXOn());
}

// Byte 0 stays 0, which marks a record from before the migration. Migration locks levels 40 to 99
// but leaves the current level at 45 and the last at 50, even though both now point at locked
// levels.
TEST_F(UserDataTest, OldRecordLocksTheLaterLevelsOnce) {
    Blob blob(420, 0);
    putWord(blob, 4, 0x30);
    putWord(blob, 8, 45);
    putWord(blob, 12, 50);
    for (std::size_t level = 0; level < 100; ++level) putWord(blob, 16 + 4 * level, level <= 50 ? 2 : 0xFFFFFFFF);
    store(blob);

    UserData data;
    ASSERT_TRUE(data.loadData());
    data.CheckVersion();
    EXPECT_EQ(data.getLastLevel(), 50);
    EXPECT_EQ(data.getCurrentLevel(), 45);
    EXPECT_EQ(data.getNumberOfStars(39), 2);
    for (int level = 40; level < 100; ++level) ASSERT_EQ(data.getNumberOfStars(level), -1) << level;
    // CheckVersion saves the migrated record itself, now with version 1.
    ASSERT_TRUE(stored(blob));
    EXPECT_EQ(blob[0], 1);

    // Gives a locked level a star, so a second migration would show by setting it back to -1.
    data.setNumberOfStars(45, 1);
    data.CheckVersion();
    EXPECT_EQ(data.getNumberOfStars(45), 1) << "a migrated record is left alone";
}

// A reset clears levels and tutorials and turns the sound back on, but it must keep the version,
// or the record would be migrated again.
TEST_F(UserDataTest, ResetKeepsVersionAndSorvel) {
    UserData data;
    data.CheckVersion();
    data.setSorvelInstalled();
    data.setCurrentLevel(30);
    data.setPlayedKnifeTutorial(true);
    data.setSoundOn(false);
    data.resetData();
    expectFreshLevels(data);
    EXPECT_FALSE(data.isPlayedKnifeTutorial());
    EXPECT_TRUE(data.isBGMOn() && data.isSFXOn());
    EXPECT_TRUE(data.isSorvelInstalled());
    data.saveData();
    Blob blob;
    ASSERT_TRUE(stored(blob));
    EXPECT_EQ(blob[0], 1);
    EXPECT_EQ(blob[416], 1);
}

TEST_F(UserDataTest, ShortBlobReplacesOnlyItsOwnBytes) {
    // Version 1, then the low byte of flags: the knife tutorial only, sound off.
    store(Blob{1, 0, 0, 0, 0x02});
    // The five stored bytes replace the version, the padding and the low flag byte, while levels
    // and stars keep the values of a new record. The default 0x30 is overwritten by 0x02, so both
    // sound bits go off.
    UserData data;
    ASSERT_TRUE(data.loadData());
    EXPECT_TRUE(data.isPlayedKnifeTutorial());
    EXPECT_FALSE(data.isSoundOn());
    expectFreshLevels(data);
    data.CheckVersion();
    EXPECT_EQ(data.getNumberOfStars(0), 0) << "already migrated";

    // An empty blob counts as no record, so loading returns false.
    store(Blob{});
    UserData empty;
    EXPECT_FALSE(empty.loadData());
}

// Loading reads no more than a record's length and brings levels into 0 to 99 and stars into -1 to
// 3, whatever the bytes say.
TEST_F(UserDataTest, LongOrGarbageBlobsLoadAsASaneRecord) {
    Blob longer(500, 0xAB);
    Blob record(420, 0);
    // 0x21 is the hand tutorial (0x01) and effects (0x20) without music (0x10), as the last checks
    // of this test expect.
    putWord(record, 4, 0x21);
    putWord(record, 8, 7);
    putWord(record, 12, 8);
    for (std::size_t level = 0; level <= 8; ++level) putWord(record, 16 + 4 * level, 1);
    for (std::size_t level = 9; level < 100; ++level) putWord(record, 16 + 4 * level, 0xFFFFFFFF);
    record[0] = 1;
    record[416] = 1;
    // Overwrites the first 420 bytes; the 80 after them stay 0xAB and must have no effect.
    std::copy(record.begin(), record.end(), longer.begin());

    Blob garbage(420);
    // A fixed seed gives the same garbage on each run.
    srand48(77);
    for (auto& byte : garbage) byte = static_cast<std::uint8_t>(lrand48());
    // As signed numbers these are the largest and the smallest, so levels are tried beyond both
    // ends of the range.
    putWord(garbage, 8, 0x7FFFFFFF);
    putWord(garbage, 12, 0x80000000);

    struct Case {
        const char* what;
        Blob blob;
    };
    const Case cases[] = {{"longer than a record", longer}, {"garbage", garbage}, {"all ones", Blob(420, 0xFF)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        store(c.blob);
        UserData data;
        ASSERT_TRUE(data.loadData());
        EXPECT_GE(data.getCurrentLevel(), 0);
        EXPECT_LE(data.getCurrentLevel(), 99);
        EXPECT_GE(data.getLastLevel(), 0);
        EXPECT_LE(data.getLastLevel(), 99);
        for (int level = 0; level < 100; ++level) {
            ASSERT_GE(data.getNumberOfStars(level), -1) << level;
            ASSERT_LE(data.getNumberOfStars(level), 3) << level;
        }
        // Every operation stays inside the record afterwards.
        data.CheckVersion();
        // Going down to 0 and up to 99 locks and unlocks across the whole star table, where a bad
        // index would show.
        data.setLastLevel(0);
        data.setLastLevel(99);
        data.nextLevel();
        Blob saved;
        ASSERT_TRUE(stored(saved));
        EXPECT_EQ(saved.size(), 420u);
        EXPECT_LE(saved[0], 1);
        // Only the six low bits are flags; bits above them in the loaded word must not reach the
        // saved one.
        EXPECT_EQ(wordAt(saved, 4) & ~0x3Fu, 0u);
        EXPECT_LE(saved[416], 1);
    }

    // The loop left another blob in the store. This time the exact values are checked, as a long
    // blob must load like the record it begins with.
    store(longer);
    UserData data;
    ASSERT_TRUE(data.loadData());
    EXPECT_EQ(data.getCurrentLevel(), 7);
    EXPECT_EQ(data.getLastLevel(), 8);
    EXPECT_EQ(data.getNumberOfStars(8), 1);
    EXPECT_TRUE(data.isPlayedHandTutorial());
    EXPECT_TRUE(data.isSFXOn());
    EXPECT_FALSE(data.isBGMOn());
    EXPECT_TRUE(data.isSorvelInstalled());
}

// A bad level logs one assertion with its own code and is then ignored. Reads answer as for a
// locked level: -1 stars and not unlocked.
TEST_F(UserDataTest, OutOfRangeLevelsAssertAndChangeNothing) {
    UserData data;
    struct Case {
        const char* code;
        void (*call)(UserData&);
    };
    const Case cases[] = {
        {"E698989890", [](UserData& d) { d.setCurrentLevel(100); }},
        {"E698989890", [](UserData& d) { d.setCurrentLevel(-1); }},
        {"E698989891", [](UserData& d) { d.setLastLevel(100); }},
        {"E898989890", [](UserData& d) { EXPECT_EQ(d.getNumberOfStars(100), -1); }},
        {"E898989891", [](UserData& d) { d.setNumberOfStars(-1, 3); }},
        {"E898989892", [](UserData& d) { EXPECT_FALSE(d.isLevelUnlocked(100)); }},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the counts below cover one call only.
        LogCapture log;
        c.call(data);
        EXPECT_EQ(log.assertions(), std::vector<std::string>{c.code});
        ASSERT_EQ(log.lines.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // line's prefix.
        EXPECT_EQ(log.lines[1].second.rfind("jni/../../Classes/UserData function:", 0), 0u) << log.lines[1].second;
    }
    expectFreshLevels(data);
    Blob blob;
    // The refused calls must not save either.
    EXPECT_FALSE(stored(blob));
}

// Reads the global record, not one made by the test, so it holds only while nothing earlier in the
// same process has changed that object.
TEST(TheUserData, StartsAsAFreshRecord) {
    EXPECT_EQ(theUserData.getCurrentLevel(), 0);
    EXPECT_TRUE(theUserData.isLevelUnlocked(0));
    EXPECT_FALSE(theUserData.isLevelUnlocked(1));
    EXPECT_TRUE(theUserData.isSoundOn());
}
