#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Byte blobs by key, kept in one file, "settings.dat", under the data
// directory (format: docs/formats/settings.md). flush() writes a temporary
// file, syncs it and renames it over the old one, so a process killed at any
// instant leaves the old or the new file, never a torn one. A damaged file is
// logged, moved aside as "settings.dat.corrupt" (".corrupt.1", ".corrupt.2",
// ... when older copies are there) and read as empty. A file that is there
// but cannot be read is never replaced: the store reads as empty and flush()
// writes nothing until the directory is set again.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    // Directory order: setDataDirectory(), $PELLORY_DATA_DIR,
    // $XDG_DATA_HOME/pellory, ~/.local/share/pellory. Changing it reloads,
    // dropping what was not flushed; "" goes back to the environment's choice.
    void setDataDirectory(const std::string& directory);
    std::string getDataDirectory() const;
    std::string getFilePath() const;

    // False when the key has no blob.
    bool getBlob(const std::string& key, std::vector<std::uint8_t>& out);
    void setBlob(const std::string& key, const std::vector<std::uint8_t>& data);
    void remove(const std::string& key);
    // False (and a logged error) when the file could not be written; false
    // without a word when the file that was there could not be read.
    bool flush();
    // Called after every flush that wrote the file: a platform whose files
    // live in memory copies them to lasting storage from here.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

private:
    SettingsStore() = default;
    void loadIfNeeded();
    void setAsideDamagedFile(const std::string& path, const std::string& reason);
    // "" when every numbered name is taken.
    static std::string freeAsideName(const std::string& path);

    std::string directoryOverride_;
    std::map<std::string, std::vector<std::uint8_t>> blobs_;
    bool loaded_ = false;
    std::function<void()> flushListener_;
    // The file there could not be read (or set aside): writing would lose it.
    bool keepFile_ = false;
};
