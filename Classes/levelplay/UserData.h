#pragma once

#include <cstdint>
#include <vector>

// The player's progress: current and highest unlocked level, the stars of
// every level, the tutorials played and the sound switches. Every change is
// written through at once as one 420-byte record under the settings key "Data".
// Levels are indexed 0 to 99 here. When another copy of the game saved into
// the same folder meanwhile, a save merges with its record: progress only
// grows (docs/formats/settings.md).
class UserData {
public:
    static constexpr int kLevelCount = 100;
    static constexpr int kRecordSize = 420;

    UserData();

    int getCurrentLevel() const { return currentLevel; }
    int getLastLevel() const { return lastLevel; }
    // Moving past the highest unlocked level unlocks up to it.
    void setCurrentLevel(int level);
    // Lowering it locks the levels above again.
    void setLastLevel(int level);
    bool isLastLevel() const { return currentLevel == lastLevel; }
    // False at the last level.
    bool nextLevel();
    // -1 locked, 0 unlocked and not won, 1 to 3 the stars earned.
    int getNumberOfStars(int level) const;
    // Stores what it is given; keeping the best is the caller's business.
    void setNumberOfStars(int level, int stars);
    bool isLevelUnlocked(int level) const;

    bool isPlayedHandTutorial() const { return hasFlag(kHandTutorial); }
    void setPlayedHandTutorial(bool played) { setFlag(kHandTutorial, played); }
    bool isPlayedKnifeTutorial() const { return hasFlag(kKnifeTutorial); }
    void setPlayedKnifeTutorial(bool played) { setFlag(kKnifeTutorial, played); }
    bool isPlayedBombTutorial() const { return hasFlag(kBombTutorial); }
    void setPlayedBombTutorial(bool played) { setFlag(kBombTutorial, played); }
    bool isPlayedHourglassTutorial() const { return hasFlag(kHourglassTutorial); }
    void setPlayedHourglassTutorial(bool played) { setFlag(kHourglassTutorial, played); }
    bool isBGMOn() const { return hasFlag(kBgm); }
    void setBGMOn(bool on) { setFlag(kBgm, on); }
    bool isSFXOn() const { return hasFlag(kSfx); }
    void setSFXOn(bool on) { setFlag(kSfx, on); }
    bool isSoundOn() const { return isBGMOn() || isSFXOn(); }
    void setSoundOn(bool on);

    bool isSorvelInstalled() const { return sorvelInstalled; }
    // Reaches the store with the next save.
    void setSorvelInstalled() { sorvelInstalled = true; }

    // Back to a fresh player's progress; keeps the version, does not save.
    void resetData();
    // False, keeping the record, when nothing is stored yet.
    bool loadData();
    void saveData();
    // A record of version 0 holds no progress for levels 41 to 100: they are
    // locked, and the record is saved as version 1.
    void CheckVersion();

    // The bot mutes the game and skips tutorials for its own runs only: while
    // kept, saves write the tutorial and sound switches as they were when
    // keeping began, and ending it puts them back in play.
    void keepStoredSwitches(bool keep);

    // Two stored records made one: the stars of each level and the unlocked
    // levels the higher, tutorials played in either, the rest `ours`.
    static std::vector<std::uint8_t> mergeRecords(const std::vector<std::uint8_t>& inFile,
                                                  const std::vector<std::uint8_t>& ours);

private:
    static constexpr std::uint32_t kHandTutorial = 0x01;
    static constexpr std::uint32_t kKnifeTutorial = 0x02;
    static constexpr std::uint32_t kBombTutorial = 0x04;
    static constexpr std::uint32_t kHourglassTutorial = 0x08;
    static constexpr std::uint32_t kBgm = 0x10;
    static constexpr std::uint32_t kSfx = 0x20;
    static constexpr std::uint32_t kKnownFlags = 0x3F;

    bool hasFlag(std::uint32_t bit) const { return (flags & bit) != 0; }
    void setFlag(std::uint32_t bit, bool on);
    static constexpr std::uint32_t kTutorials = 0x0F;

    // Takes in another record's progress by the rules of mergeRecords.
    void absorb(const UserData& other);
    // A stored blob over the new-record values; false when it was damaged.
    bool readBlob(const std::vector<std::uint8_t>& blob);
    std::vector<std::uint8_t> toBlob() const;
    void encode(std::uint8_t* record) const;
    // Reads a record, bringing every field back into its range; false when
    // something had to be mended.
    bool decode(const std::uint8_t* record);

    std::uint8_t version = 0;
    std::uint32_t flags = 0;
    std::int32_t currentLevel = 0;
    std::int32_t lastLevel = 0;
    std::int32_t stars[kLevelCount];
    bool sorvelInstalled = false;
    bool keepingSwitches_ = false;
    std::uint32_t storedFlags_ = 0;
};

extern UserData theUserData;
