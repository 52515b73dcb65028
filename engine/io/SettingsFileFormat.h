#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bytes of "settings.dat" (docs/formats/settings.md): a header with a
// magic and a version, the entries, and a CRC-32 of everything before it.
class SettingsFileFormat {
public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;

    static constexpr std::uint16_t kVersion = 1;

    static std::vector<std::uint8_t> encode(const Entries& entries);
    // False, with the reason in `error`, for anything but a whole, intact
    // file of this version; `entries` is then left empty.
    static bool decode(const std::vector<std::uint8_t>& bytes, Entries& entries, std::string& error);
};
