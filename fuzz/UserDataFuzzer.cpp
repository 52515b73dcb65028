// The progress record, handed to the game through the settings store the way
// a stored one arrives. Only loading is fuzzed: saving writes files.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/io/SettingsStore.h"
#include "levelplay/UserData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    // An empty folder of our own, so no real settings file is ever read.
    SettingsStore::getInstance().setDataDirectory(fuzz::scratchDirectory("user-data"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsStore::getInstance().setBlob("Data", std::vector<std::uint8_t>(data, data + size));
    UserData progress;
    bool loaded = progress.loadData();
    FUZZ_CHECK(loaded == (size > 0));

    // Whatever the bytes said, the game must only ever see levels and stars in range.
    FUZZ_CHECK(progress.getCurrentLevel() >= 0 && progress.getCurrentLevel() < UserData::kLevelCount);
    FUZZ_CHECK(progress.getLastLevel() >= 0 && progress.getLastLevel() < UserData::kLevelCount);
    for (int level = 0; level < UserData::kLevelCount; ++level) {
        int stars = progress.getNumberOfStars(level);
        FUZZ_CHECK(stars >= -1 && stars <= 3);
        FUZZ_CHECK(progress.isLevelUnlocked(level) == (stars >= 0));
    }
    (void)progress.isSoundOn();
    (void)progress.isLastLevel();
    (void)progress.isSorvelInstalled();
    return 0;
}
