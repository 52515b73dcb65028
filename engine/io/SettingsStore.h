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
// ... when older copies are there; only the newest few are kept) and read as
// empty. A file that is there
// but cannot be read is never replaced: the store reads as empty and flush()
// writes nothing until the directory is set again.
//
// Two copies of the program may share one directory: flush() holds a lock on
// it, and when the file changed since this copy last read or wrote it, merges
// the other copy's entries in first (a key's merge rule, else this copy's
// value), so neither loses what the other saved.
class SettingsStore {
public:
    using Blob = std::vector<std::uint8_t>;
    // The value to store for a key that both the file and this copy hold.
    using MergeRule = std::function<Blob(const Blob& inFile, const Blob& ours)>;

    static SettingsStore& getInstance();

    // Directory order: setDataDirectory(), $PELLORY_DATA_DIR,
    // $XDG_DATA_HOME/pellory, ~/.local/share/pellory. Changing it reloads,
    // dropping what was not flushed; "" goes back to the environment's choice.
    void setDataDirectory(const std::string& directory);
    std::string getDataDirectory() const;
    std::string getFilePath() const;
    // True when writing `path` would write over a file of the store's own:
    // "settings.dat" and its temporary and set-aside copies in the data
    // directory, by whatever path or link they are reached.
    bool ownsFile(const std::string& path) const;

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
    void setMergeRule(const std::string& key, MergeRule rule) { mergeRules_[key] = std::move(rule); }

private:
    SettingsStore() = default;
    using Entries = std::map<std::string, Blob>;
    enum class FileState { Missing, Unreadable, Damaged, Read };
    static FileState readFile(const std::string& path, Entries& entries, Blob& bytes, std::string& reason);
    void loadIfNeeded();
    void removeLeftovers(const std::string& path);
    // Under the lock: takes in what another copy saved since lastSeen_.
    // False, logged, when the file there cannot be read.
    bool mergeChangesOnDisk(const std::string& path);
    void mergeEntries(const Entries& inFile);
    void setAsideDamagedFile(const std::string& path, const std::string& reason);

    std::string directoryOverride_;
    Entries blobs_;
    bool loaded_ = false;
    std::function<void()> flushListener_;
    std::map<std::string, MergeRule> mergeRules_;
    // The file's bytes as this copy last read or wrote them; empty for none.
    Blob lastSeen_;
    // The file there could not be read (or set aside): writing would lose it.
    bool keepFile_ = false;
};
