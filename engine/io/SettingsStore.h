#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Byte blobs by key, kept in one file under the data directory. flush()
// writes a temporary file, syncs it and renames it over the old one, so a
// process killed at any instant leaves the old or the new file, never a torn
// one.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    // Directory order: setDataDirectory(), $PELLORY_DATA_DIR,
    // $XDG_DATA_HOME/pellory, ~/.local/share/pellory. Changing it reloads.
    void setDataDirectory(const std::string& directory);
    std::string getDataDirectory() const;
    std::string getFilePath() const;

    bool getBlob(const std::string& key, std::vector<std::uint8_t>& out);
    void setBlob(const std::string& key, const std::vector<std::uint8_t>& data);
    void remove(const std::string& key);
    // False (and a logged error) when the file could not be written.
    bool flush();

private:
    SettingsStore() = default;
    void loadIfNeeded();

    std::string directoryOverride_;
    std::map<std::string, std::vector<std::uint8_t>> blobs_;
    bool loaded_ = false;
};
