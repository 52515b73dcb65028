/*
 * Holds the player's progress in one global object and turns it into a fixed-size byte record and
 * back. A setter that changes a level, star or flag calls saveData, which encodes the whole
 * record, stores it and takes in whatever a merge added. Loading goes through readBlob and decode,
 * which forces fields into range instead of rejecting the record. mergeRecords, registered with
 * the settings store by the constructor, uses the same decode and absorb steps. CheckVersion
 * belongs after loadData, because it acts on the version just read.
 */
#include "levelplay/UserData.h"

#include <algorithm>
#include <vector>

#include "common/GameAssert.h"
#include "common/GameSound.h"
#include "engine/io/SettingsStore.h"

// Constructed before main, and its constructor already uses kKey from further down. That works
// because kKey is a constant pointer to a literal and needs no code to run first.
UserData theUserData;

namespace {
// The game's sounds, also those of the board below, ask the record whether
// sound is on.
const bool kSoundSwitchHandedDown = (GameSound::setSwitch([] { return theUserData.isSoundOn(); }), true);

const char* const kSource = GAME_SOURCE("UserData");
const char* const kKey = "Data";

// A record of version 0 has its levels from here on (41 to 100) locked by CheckVersion.
constexpr int kFirstLaterLevel = 40;

constexpr int kVersionOffset = 0;
constexpr int kFlagsOffset = 4;
constexpr int kCurrentLevelOffset = 8;
constexpr int kLastLevelOffset = 12;
// 100 levels of 4 bytes fill 16 to 415, which puts the next field at 416. Level 5 sits at 16 + 4 *
// 5 = 36.
constexpr int kStarsOffset = 16;
constexpr int kSorvelOffset = 416;

// Lowest byte first whatever the processor, so records can move between devices. A locked level's
// -1 becomes four bytes of 0xFF.
void writeWord(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t readWord(const std::uint8_t* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

// mended is only ever raised, so one flag can collect the result of many reads. A star count of 7
// with the range -1 to 3 comes back as 3 and raises it.
std::int32_t readClamped(const std::uint8_t* at, std::int32_t low, std::int32_t high, bool& mended) {
    std::int32_t value = static_cast<std::int32_t>(readWord(at));
    std::int32_t clamped = std::clamp(value, low, high);
    mended = mended || clamped != value;
    return clamped;
}

bool isLevel(int level) { return level >= 0 && level < UserData::kLevelCount; }
}  // namespace

UserData::UserData() {
    resetData();
    // Once: the records a merge builds are UserData objects too.
    static const bool mergeRuleSet = (SettingsStore::getInstance().setMergeRule(kKey, &UserData::mergeRecords), true);
    (void)mergeRuleSet;
}

void UserData::setCurrentLevel(int level) {
    if (!GAME_ASSERT(isLevel(level), "E698989890", kSource)) return;
    if (level == currentLevel) return;
    // Unlocks before moving: from current 2 and last 4, level 6 sets stars[5] and stars[6] to 0
    // and last to 6, and only then does current become 6.
    if (lastLevel < level) setLastLevel(level);
    currentLevel = level;
    saveData();
}

void UserData::setLastLevel(int level) {
    if (!GAME_ASSERT(isLevel(level), "E698989891", kSource)) return;
    if (level == lastLevel) return;
    if (level < lastLevel) {
        // Lowering discards earned stars: from last 6 to 3, levels 4 to 6 all become -1. The
        // current level is pulled down too, so it never points at a level just locked.
        for (int locked = level + 1; locked <= lastLevel; ++locked) stars[locked] = -1;
        if (level < currentLevel) currentLevel = level;
    } else {
        for (int unlocked = lastLevel + 1; unlocked <= level; ++unlocked) stars[unlocked] = 0;
    }
    lastLevel = level;
    saveData();
}

bool UserData::nextLevel() {
    if (currentLevel >= kLevelCount - 1) return false;
    ++currentLevel;
    // Only a step past the highest unlocked level opens a new one. Going from 3 to 4 with last at
    // 7 leaves the stars of 4 alone.
    if (lastLevel < currentLevel) {
        lastLevel = currentLevel;
        stars[currentLevel] = 0;
    }
    saveData();
    return true;
}

int UserData::getNumberOfStars(int level) const {
    if (!GAME_ASSERT(isLevel(level), "E898989890", kSource)) return -1;
    return stars[level];
}

void UserData::setNumberOfStars(int level, int count) {
    if (!GAME_ASSERT(isLevel(level), "E898989891", kSource)) return;
    if (stars[level] == count) return;
    // The count is not checked here, while decode accepts only -1 to 3, so callers must keep to
    // that range.
    stars[level] = count;
    saveData();
}

bool UserData::isLevelUnlocked(int level) const {
    if (!GAME_ASSERT(isLevel(level), "E898989892", kSource)) return false;
    // The stars alone decide, not lastLevel; code that moves lastLevel has to keep the two in
    // step.
    return stars[level] >= 0;
}

void UserData::setSoundOn(bool on) {
    setBGMOn(on);
    setSFXOn(on);
}

void UserData::resetData() {
    currentLevel = 0;
    lastLevel = 0;
    flags = kBgm | kSfx;
    stars[0] = 0;
    std::fill(stars + 1, stars + kLevelCount, -1);
}

bool UserData::loadData() {
    std::vector<std::uint8_t> blob;
    if (!SettingsStore::getInstance().getBlob(kKey, blob) || blob.empty()) return false;
    // A mended record still counts as loaded, since its values are all back in range.
    if (!readBlob(blob)) logError("UserData: the stored progress was damaged and has been mended");
    return true;
}

bool UserData::readBlob(const std::vector<std::uint8_t>& blob) {
    // A short blob replaces only its own length; bytes past the record are not ours.
    std::uint8_t record[kRecordSize];
    // Starts from this object's own values, so a 20-byte blob supplies the fields up to stars[0]
    // and the other levels stay as they are.
    encode(record);
    std::copy_n(blob.begin(), std::min<std::size_t>(blob.size(), kRecordSize), record);
    return decode(record);
}

std::vector<std::uint8_t> UserData::toBlob() const {
    std::vector<std::uint8_t> blob(kRecordSize);
    encode(blob.data());
    return blob;
}

void UserData::saveData() {
    const std::vector<std::uint8_t> ours = toBlob();
    SettingsStore& store = SettingsStore::getInstance();
    store.setBlob(kKey, ours);
    store.flush();
    // Another copy's progress, merged in by the save, is this copy's from now on.
    std::vector<std::uint8_t> stored;
    // Equal bytes mean that no merge changed anything.
    if (!store.getBlob(kKey, stored) || stored == ours) return;
    UserData merged;
    merged.readBlob(stored);
    // absorb does not save, so this cannot loop, and it leaves the current level and sound
    // switches as they are here.
    absorb(merged);
}

std::vector<std::uint8_t> UserData::mergeRecords(const std::vector<std::uint8_t>& inFile,
                                                 const std::vector<std::uint8_t>& ours) {
    UserData theirs;
    UserData merged;
    theirs.readBlob(inFile);
    merged.readBlob(ours);
    // A record from before the level-lock migration holds no progress beyond it.
    if (theirs.version == 0) return ours;
    merged.absorb(theirs);
    return merged.toBlob();
}

// Taking the higher star count also settles locks, as -1 is below 0: locked here and unlocked
// there gives unlocked. Only tutorial bits are taken from the other flags, and they go to the
// stored copy while switches are being kept.
void UserData::absorb(const UserData& other) {
    version = std::max(version, other.version);
    for (int level = 0; level < kLevelCount; ++level) stars[level] = std::max(stars[level], other.stars[level]);
    lastLevel = std::max(lastLevel, other.lastLevel);
    (keepingSwitches_ ? storedFlags_ : flags) |= other.flags & kTutorials;
    sorvelInstalled = sorvelInstalled || other.sorvelInstalled;
}

void UserData::keepStoredSwitches(bool keep) {
    // A repeated call must do nothing: a second start would overwrite the stored switches with the
    // temporary ones.
    if (keep == keepingSwitches_) return;
    if (keep)
        storedFlags_ = flags;
    else
        flags = storedFlags_;
    keepingSwitches_ = keep;
}

void UserData::CheckVersion() {
    if (version != 0) return;
    // Set before saving, so the stored record carries 1 and the locking is not repeated at the
    // next start.
    version = 1;
    std::fill(stars + kFirstLaterLevel, stars + kLevelCount, -1);
    saveData();
}

void UserData::setFlag(std::uint32_t bit, bool on) {
    if (hasFlag(bit) == on) return;
    flags = on ? flags | bit : flags & ~bit;
    saveData();
}

void UserData::encode(std::uint8_t* record) const {
    // Zeroes the unused bytes as well, so equal progress gives equal bytes, which the comparison
    // in saveData relies on.
    std::fill(record, record + kRecordSize, 0);
    record[kVersionOffset] = version;
    writeWord(record + kFlagsOffset, keepingSwitches_ ? storedFlags_ : flags);
    writeWord(record + kCurrentLevelOffset, static_cast<std::uint32_t>(currentLevel));
    writeWord(record + kLastLevelOffset, static_cast<std::uint32_t>(lastLevel));
    for (int level = 0; level < kLevelCount; ++level) {
        writeWord(record + kStarsOffset + 4 * level, static_cast<std::uint32_t>(stars[level]));
    }
    record[kSorvelOffset] = sorvelInstalled ? 1 : 0;
}

bool UserData::decode(const std::uint8_t* record) {
    bool mended = record[kVersionOffset] > 1;
    // Only 0 asks for the migration; anything else counts as done.
    version = record[kVersionOffset] == 0 ? 0 : 1;
    std::uint32_t storedFlags = readWord(record + kFlagsOffset);
    // Unknown bits are dropped and count as damage: 0x70 becomes 0x30.
    flags = storedFlags & kKnownFlags;
    mended = mended || flags != storedFlags;
    currentLevel = readClamped(record + kCurrentLevelOffset, 0, kLevelCount - 1, mended);
    lastLevel = readClamped(record + kLastLevelOffset, 0, kLevelCount - 1, mended);
    for (int level = 0; level < kLevelCount; ++level) {
        stars[level] = readClamped(record + kStarsOffset + 4 * level, -1, 3, mended);
    }
    // Nothing ever locks the first level; a record that does was damaged and
    // would leave the map with no level to open.
    if (stars[0] < 0) {
        stars[0] = 0;
        mended = true;
    }
    mended = mended || record[kSorvelOffset] > 1;
    sorvelInstalled = record[kSorvelOffset] != 0;
    return !mended;
}
