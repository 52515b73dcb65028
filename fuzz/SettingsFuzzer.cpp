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
    SettingsFileFormat::Entries entries;
    std::string error;
    bool decoded = SettingsFileFormat::decode(bytes, entries, error);
    if (!decoded) {
        FUZZ_CHECK(entries.empty());
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Whatever was accepted must survive a save and a reload unchanged.
    SettingsFileFormat::Entries reread;
    std::string rereadError;
    FUZZ_CHECK(SettingsFileFormat::decode(SettingsFileFormat::encode(entries), reread, rereadError));
    FUZZ_CHECK(reread == entries);
    return 0;
}
