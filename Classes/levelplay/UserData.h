#pragma once

#include <cstdint>

// The player's progress: current and highest unlocked level, the stars of
// every level, the tutorials played and the sound switches. Every change is
// written through at once as one 420-byte record under the settings key "Data".
// Levels are indexed 0 to 99 here.
class UserData {
public:
    static constexpr int LEVEL_COUNT = 100;
    static constexpr int RECORD_SIZE = 420;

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

    bool isPlayedHandTutorial() const { return hasFlag(HAND_TUTORIAL); }
    void setPlayedHandTutorial(bool played) { setFlag(HAND_TUTORIAL, played); }
    bool isPlayedKnifeTutorial() const { return hasFlag(KNIFE_TUTORIAL); }
    void setPlayedKnifeTutorial(bool played) { setFlag(KNIFE_TUTORIAL, played); }
    bool isPlayedBombTutorial() const { return hasFlag(BOMB_TUTORIAL); }
    void setPlayedBombTutorial(bool played) { setFlag(BOMB_TUTORIAL, played); }
    bool isPlayedHourglassTutorial() const { return hasFlag(HOURGLASS_TUTORIAL); }
    void setPlayedHourglassTutorial(bool played) { setFlag(HOURGLASS_TUTORIAL, played); }
    bool isBGMOn() const { return hasFlag(BGM); }
    void setBGMOn(bool on) { setFlag(BGM, on); }
    bool isSFXOn() const { return hasFlag(SFX); }
    void setSFXOn(bool on) { setFlag(SFX, on); }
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

private:
    static constexpr std::uint32_t HAND_TUTORIAL = 0x01;
    static constexpr std::uint32_t KNIFE_TUTORIAL = 0x02;
    static constexpr std::uint32_t BOMB_TUTORIAL = 0x04;
    static constexpr std::uint32_t HOURGLASS_TUTORIAL = 0x08;
    static constexpr std::uint32_t BGM = 0x10;
    static constexpr std::uint32_t SFX = 0x20;
    static constexpr std::uint32_t KNOWN_FLAGS = 0x3F;

    bool hasFlag(std::uint32_t bit) const { return (flags & bit) != 0; }
    void setFlag(std::uint32_t bit, bool on);
    void encode(std::uint8_t* record) const;
    // Reads a record, bringing every field back into its range; false when
    // something had to be mended.
    bool decode(const std::uint8_t* record);

    std::uint8_t version = 0;
    std::uint32_t flags = 0;
    std::int32_t currentLevel = 0;
    std::int32_t lastLevel = 0;
    std::int32_t stars[LEVEL_COUNT];
    bool sorvelInstalled = false;
};

extern UserData theUserData;
