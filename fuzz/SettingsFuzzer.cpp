// The settings file, decoded from its bytes as the store reads it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/io/SettingsFileFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    ReadResult<SettingsFileFormat::Entries> entries = SettingsFileFormat::decode(bytes);
    if (!entries) {
        FUZZ_CHECK(!entries.getError().empty());
        return 0;
    }
    // Whatever was accepted must survive a save and a reload unchanged.
    ReadResult<SettingsFileFormat::Entries> reread =
        SettingsFileFormat::decode(SettingsFileFormat::encode(entries.getValue()));
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread.getValue() == entries.getValue());
    return 0;
}
