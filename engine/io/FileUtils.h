#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ReadResult.h"
#include "engine/io/Value.h"

// Finds content by the relative names the game uses ("stages/stage1.plist")
// under the search roots: the content installed beside the program, then the
// source tree's Resources/, unless the program or a test sets its own roots.
class FileUtils {
public:
    static FileUtils& getInstance();

    // $PELLORY_RESOURCES_DIR, the installed content beside the running
    // program, then the source tree's Resources/; only those that exist,
    // each once.
    static std::vector<std::string> defaultSearchRoots();
    // The same for a program in `programDirectory`.
    static std::vector<std::string> defaultSearchRoots(const std::string& programDirectory);
    // Where the content of a program installed in `programDirectory` lies.
    static std::string contentBesideProgram(const std::string& programDirectory);

    void setSearchRoots(std::vector<std::string> roots);
    const std::vector<std::string>& getSearchRoots() const { return roots_; }

    // Absolute path of an existing file, or "" when none of the roots has it.
    // Absolute names are returned as they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // No file the game reads comes near this; anything larger is refused.
    static constexpr long long kMaxFileSize = 64ll << 20;

    // The bytes of the regular file at exactly `path` (no search), at most
    // kMaxFileSize of them; the reason for anything else (a directory, a
    // FIFO, a device, a file that cannot be read).
    static ReadResult<std::vector<std::uint8_t>> readFile(const std::string& path);

    // "a directory", "a FIFO", ... for a file that is not a regular one.
    static const char* describeFileType(mode_t mode);

    // Whole file contents; false (and a logged error) when it cannot be read.
    bool getData(const std::string& name, std::vector<std::uint8_t>& out) const;
    std::string getStringFromFile(const std::string& name) const;

    // An XML property list read into a value tree (PlistParser). A missing or
    // malformed file logs an error and yields an empty dictionary.
    ValueMap getValueMapFromFile(const std::string& name) const;

private:
    FileUtils();
    std::vector<std::string> roots_;
};
