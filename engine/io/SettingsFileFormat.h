#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ReadResult.h"

// The bytes of "settings.dat" (docs/formats/settings.md): a header with a
// magic and a version, the entries, and a CRC-32 of everything before it.
class SettingsFileFormat {
public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;

    static constexpr std::uint16_t kVersion = 1;

    static std::vector<std::uint8_t> encode(const Entries& entries);
    // The reason for anything but a whole, intact file of this version.
    static ReadResult<Entries> decode(const std::vector<std::uint8_t>& bytes);
};
