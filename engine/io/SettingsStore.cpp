/*
 * Keeps byte blobs in an in-memory map and moves that map to and from one file in the data
 * directory. Access by key goes through loadIfNeeded(), which fills blobs_ on first use; changes
 * stay in memory until flush() runs. flush() takes the directory lock, folds in what another
 * process wrote, encodes blobs_ and writes the result, in that order. Both the load and the merge
 * use readFile(), which sorts the outcome into a FileState. lastSeen_ links them by showing
 * whether the file changed in between, and once keepFile_ is set nothing is written until
 * setDataDirectory() clears it.
 */
#include "engine/io/SettingsStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/DamagedFileCopies.h"
#include "engine/io/DirectoryLock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsFileFormat.h"

namespace {
const char kFileName[] = "settings.dat";

// An unset variable and one set to nothing both give "", so callers need only one test.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    // Without $HOME the user database is asked; a user with no entry there gives "", which ends as
    // an empty file path.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}
}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

void SettingsStore::setDataDirectory(const std::string& directory) {
    directoryOverride_ = directory;
    blobs_.clear();
    // The new directory's file is read on the next access, not here. keepFile_ has to go too,
    // since it speaks of the file in the old directory.
    loaded_ = false;
    keepFile_ = false;
}

std::string SettingsStore::getDataDirectory() const {
    if (!directoryOverride_.empty()) return directoryOverride_;
    std::string fromEnvironment = environment("PELLORY_DATA_DIR");
    if (!fromEnvironment.empty()) return fromEnvironment;
    std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/pellory";  // relative values are invalid by XDG's rules
    std::string home = homeDirectory();
    // An empty result means that no place is known. It must not become "/.local/share/pellory", a
    // path under the root.
    return home.empty() ? std::string() : home + "/.local/share/pellory";
}

std::string SettingsStore::getFilePath() const {
    std::string directory = getDataDirectory();
    if (directory.empty()) return {};
    // Avoids a doubled slash: "/data/" and "/data" both give "/data/settings.dat".
    return directory.back() == '/' ? directory + kFileName : directory + "/" + kFileName;
}

bool SettingsStore::ownsFile(const std::string& path) const {
    const std::string file = getFilePath();
    if (file.empty() || path.empty()) return false;
    struct stat target;
    // stat() follows links, so equal device and inode numbers mean the same file whatever the two
    // paths look like. It needs both files to exist; the name test further down also covers files
    // not yet created.
    struct stat record;
    // The record itself, also through a hard link, or the file a link of it points at.
    if (::stat(path.c_str(), &target) == 0 && ::stat(file.c_str(), &record) == 0 && target.st_dev == record.st_dev &&
        target.st_ino == record.st_ino)
        return true;
    // Any name of the store's in its directory, reached by another way.
    std::error_code ignored;
    // Resolves links and ".." as far as the path exists and accepts a last part that does not. On
    // an error the result is empty, its file name matches nothing, and the answer is false.
    const std::filesystem::path where = std::filesystem::weakly_canonical(path, ignored);
    struct stat folder;
    struct stat dataFolder;
    // rfind() with position 0 is a prefix test: "settings.dat.corrupt.1" matches,
    // "old-settings.dat" does not. The folders are then compared by device and inode, as the files
    // were above.
    return where.filename().string().rfind(kFileName, 0) == 0 &&
           ::stat(where.parent_path().c_str(), &folder) == 0 &&
           ::stat(getDataDirectory().c_str(), &dataFolder) == 0 && folder.st_dev == dataFolder.st_dev &&
           folder.st_ino == dataFolder.st_ino;
}

// Hands out a copy, so changing `out` does not change the store. When the key is missing, `out` is
// left as it was.
bool SettingsStore::getBlob(const std::string& key, std::vector<std::uint8_t>& out) {
    loadIfNeeded();
    auto found = blobs_.find(key);
    if (found == blobs_.end()) return false;
    out = found->second;
    return true;
}

void SettingsStore::setBlob(const std::string& key, const std::vector<std::uint8_t>& data) {
    // Loading has to come first: loadIfNeeded() clears blobs_, so a value stored before the first
    // load would be lost.
    loadIfNeeded();
    blobs_[key] = data;
}

void SettingsStore::remove(const std::string& key) {
    loadIfNeeded();
    blobs_.erase(key);
}

bool SettingsStore::flush() {
    loadIfNeeded();
    // Already said when the file was read; a save now would replace it.
    if (keepFile_) return false;
    std::string path = getFilePath();
    if (path.empty()) {
        logError("Cannot save settings: no data directory (set $PELLORY_DATA_DIR or $HOME)");
        return false;
    }
    std::string error;
    DirectoryLock lock;
    // The directory is created before it is locked, and a failure to create it skips the lock.
    // Either step leaves its reason in `error`.
    if (!AtomicFileWriter::createDirectories(getDataDirectory(), error) || !lock.lock(getDataDirectory(), error)) {
        logError("Cannot save settings to \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    // Merging and writing happen under the same lock. Were it released between them, another copy
    // could save in the gap and this write would drop its entries.
    if (!mergeChangesOnDisk(path)) return false;
    Blob bytes = SettingsFileFormat::encode(blobs_);
    if (!AtomicFileWriter::write(path, bytes, error)) {
        logError("Cannot save settings to \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    // Updated only after the write succeeded, so that the next flush() recognises these bytes as
    // its own and skips the merge.
    lastSeen_ = std::move(bytes);
    if (flushListener_) flushListener_();
    return true;
}

SettingsStore::FileState SettingsStore::readFile(const std::string& path, Entries& entries, Blob& bytes,
                                                 std::string& reason) {
    entries.clear();
    bytes.clear();
    // First run; a missing directory on the way is for flush() to report.
    if (::access(path.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) return FileState::Missing;
    ReadResult<Blob> read = FileUtils::readFile(path);
    if (!read) {
        reason = read.getError();
        return FileState::Unreadable;
    }
    // Filled before decoding, so `bytes` holds the content even for a Damaged file, while
    // `entries` stays empty.
    bytes = std::move(read).getValue();
    ReadResult<Entries> decoded = SettingsFileFormat::decode(bytes);
    if (!decoded) {
        reason = decoded.getError();
        return FileState::Damaged;
    }
    entries = std::move(decoded).getValue();
    return FileState::Read;
}

void SettingsStore::loadIfNeeded() {
    if (loaded_) return;
    // Set before the attempt, so a failed load is not repeated, or logged again, on every access.
    loaded_ = true;
    blobs_.clear();
    lastSeen_.clear();
    std::string path = getFilePath();
    // With no path the store still works in memory; flush() is what reports the missing directory.
    if (path.empty()) return;
    removeLeftovers(path);
    Blob bytes;
    std::string reason;
    switch (readFile(path, blobs_, bytes, reason)) {
        case FileState::Missing: break;
        case FileState::Unreadable:
            // It may hold a good record that only this run cannot read.
            keepFile_ = true;
            logError("Cannot read settings file \"%s\": %s; playing on without saving, the file is left as it is",
                     path.c_str(), reason.c_str());
            break;
        case FileState::Damaged: setAsideDamagedFile(path, reason); break;
        // In the other cases lastSeen_ stays empty, so a readable file that turns up later differs
        // from it and is merged.
        case FileState::Read: lastSeen_ = std::move(bytes); break;
    }
}

void SettingsStore::removeLeftovers(const std::string& path) {
    // Under the lock no copy is between creating its temporary file and
    // renaming it: every one there was left by a copy killed mid-save.
    DirectoryLock lock;
    std::string error;
    // Cleaning up is optional: without the lock the files stay where they are, and the load goes
    // on.
    if (!lock.lock(getDataDirectory(), error)) return;
    int removed = AtomicFileWriter::removeLeftovers(path);
    if (removed > 0) logDebug("Settings: removed %d temporary file(s) left by an interrupted save", removed);
}

bool SettingsStore::mergeChangesOnDisk(const std::string& path) {
    Entries inFile;
    Blob bytes;
    std::string reason;
    switch (readFile(path, inFile, bytes, reason)) {
        // Nothing to merge; flush() writes blobs_ as it stands.
        case FileState::Missing: return true;
        // keepFile_ is not set here, so a later flush() tries again.
        case FileState::Unreadable:
            logError("Cannot save settings to \"%s\": the file there cannot be read (%s) and is left as it is",
                     path.c_str(), reason.c_str());
            return false;
        case FileState::Damaged:
            setAsideDamagedFile(path, reason);
            // flush() got here with keepFile_ false, so it is true now only if the damaged file
            // could not be moved away and must not be written over.
            return !keepFile_;
        case FileState::Read: break;
    }
    // Unchanged bytes must skip the merge: a key removed here is still in the file and would
    // otherwise come back.
    if (bytes != lastSeen_) mergeEntries(inFile);
    return true;
}

// Keys found only in blobs_ are left alone. With a=1, b=2 in the file, b=3, c=4 here and no rules,
// the result is a=1, b=3, c=4.
void SettingsStore::mergeEntries(const Entries& inFile) {
    for (const auto& [key, theirs] : inFile) {
        auto ours = blobs_.find(key);
        if (ours == blobs_.end()) {
            blobs_.emplace(key, theirs);
            continue;
        }
        auto rule = mergeRules_.find(key);
        if (rule != mergeRules_.end()) ours->second = rule->second(theirs, ours->second);
    }
}

void SettingsStore::setAsideDamagedFile(const std::string& path, const std::string& reason) {
    std::string aside;
    std::string error;
    if (!DamagedFileCopies::setAside(path, aside, error)) {
        // Stops every later flush() from replacing the damaged file, which is still at its old
        // place.
        keepFile_ = true;
        logError("Settings file \"%s\" is damaged (%s) and could not be moved aside to \"%s\": %s; playing on "
                 "without saving, the file is left as it is",
                 path.c_str(), reason.c_str(), aside.c_str(), error.c_str());
        return;
    }
    logError("Settings file \"%s\" is damaged (%s); starting with empty settings, the old file is kept as \"%s\"",
             path.c_str(), reason.c_str(), aside.c_str());
}
