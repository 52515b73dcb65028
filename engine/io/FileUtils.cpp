/*
 * Turns content names into paths by trying an ordered list of root directories, and reads whole
 * files into memory. fullPathForFilename does the lookup, getData joins it to the bounded read in
 * readFile, and the string and property list readers build on getData. The roots are chosen when
 * the singleton is first used and stay until setSearchRoots replaces them. readFile hands its
 * reason for a failure to the caller, while getData logs it.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/PlistParser.h"

#ifndef PELLORY_RESOURCES_DIR
#define PELLORY_RESOURCES_DIR ""
#endif
// Where an installed program's content lies, relative to the program's folder.
#ifndef PELLORY_CONTENT_FROM_PROGRAM
#define PELLORY_CONTENT_FROM_PROGRAM ""
#endif

namespace {
bool isDirectory(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string directoryOfExecutable() {
    char buffer[4096];
    // readlink adds no terminating zero, so the path is built from the returned length. When the
    // link cannot be read, the empty result leaves the installed content out of the roots.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Reads to the end; a file that grows while read past the limit is refused.
void readAll(int fd, std::size_t expected, std::vector<std::uint8_t>& out, std::string& error) {
    // The expected size just saves reallocations; the loop runs to the end of the file, so one
    // that grew or shrank since fstat yields what is really there.
    out.reserve(expected);
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t count = ::read(fd, chunk, sizeof chunk);
        // A signal that arrives before any byte was read is no failure; the read is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = std::strerror(errno);
            return;
        }
        if (count == 0) return;
        out.insert(out.end(), chunk, chunk + count);
        // Tested after the append, so the buffer may pass the limit by up to one chunk before the
        // file is refused.
        if (out.size() > static_cast<std::size_t>(FileUtils::kMaxFileSize)) {
            error = "grew past " + std::to_string(FileUtils::kMaxFileSize) + " bytes while read";
            return;
        }
    }
}

std::string joinPath(const std::string& root, const std::string& name) {
    // An empty root leaves the name as it is, and a root ending in a slash gets no second one.
    if (root.empty() || root.back() == '/') return root + name;
    return root + "/" + name;
}
}  // namespace

const char* FileUtils::describeFileType(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : roots_(defaultSearchRoots()) {}

std::vector<std::string> FileUtils::defaultSearchRoots() { return defaultSearchRoots(directoryOfExecutable()); }

std::string FileUtils::contentBesideProgram(const std::string& programDirectory) {
    const std::string fromProgram = PELLORY_CONTENT_FROM_PROGRAM;
    // The empty string means there is no such place; isDirectory refuses it when the roots are
    // gathered.
    if (programDirectory.empty() || fromProgram.empty()) return {};
    return joinPath(programDirectory, fromProgram);
}

std::vector<std::string> FileUtils::defaultSearchRoots(const std::string& programDirectory) {
    std::vector<std::string> candidates;
    // The order of the candidates is the search order: a file under the environment's directory
    // hides one of the same name in the later roots.
    if (const char* fromEnvironment = std::getenv("PELLORY_RESOURCES_DIR")) candidates.emplace_back(fromEnvironment);
    // An installed or unpacked program plays its own content, even on the
    // machine that built it.
    candidates.push_back(contentBesideProgram(programDirectory));
    candidates.emplace_back(PELLORY_RESOURCES_DIR);

    std::vector<std::string> roots;
    for (const std::string& candidate : candidates) {
        // Duplicates are compared as text, so "/data" and "/data/" would both stay; that costs a
        // second lookup but does not change which file is found.
        if (isDirectory(candidate) && std::find(roots.begin(), roots.end(), candidate) == roots.end())
            roots.push_back(candidate);
    }
    return roots;
}

void FileUtils::setSearchRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& root : roots_) {
        std::string path = joinPath(root, name);
        // A directory that bears the name does not end the search, so a regular file in a later
        // root is still found.
        if (isRegularFile(path)) return path;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getData(const std::string& name, std::vector<std::uint8_t>& out) const {
    // Cleared first, so a caller that reuses its buffer never sees old bytes after a failure.
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logError("File \"%s\" not found in the search roots", name.c_str());
        return false;
    }
    ReadResult<std::vector<std::uint8_t>> bytes = readFile(path);
    if (!bytes) {
        logError("Cannot read \"%s\": %s", path.c_str(), bytes.getError().c_str());
        return false;
    }
    out = std::move(bytes).getValue();
    return true;
}

ReadResult<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path) {
    // Not blocking: a FIFO in the file's place must not hang the caller at open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadError{std::strerror(errno)};
    std::vector<std::uint8_t> out;
    std::string error;
    struct stat info;
    // Asks about the open descriptor, not the path, so the type and size belong to the very file
    // that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = std::string("not a regular file (") + describeFileType(info.st_mode) + ")";
    } else if (info.st_size > kMaxFileSize) {
        error = "larger than " + std::to_string(kMaxFileSize) + " bytes (" + std::to_string(info.st_size) + ")";
    } else {
        readAll(fd, static_cast<std::size_t>(info.st_size), out, error);
    }
    ::close(fd);
    // An empty error is the sign of success; bytes gathered before a failed read are dropped with
    // the buffer.
    if (!error.empty()) return ReadError{error};
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    // A missing file and an empty one both give "" here; a caller that must tell them apart needs
    // getData.
    if (!getData(name, bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    if (!getData(name, bytes)) return {};
    ReadResult<ValueMap> map =
        PlistParser::parse(std::string(bytes.begin(), bytes.end()), fullPathForFilename(name));
    if (!map) {
        logError("%s", map.getError().c_str());
        return {};
    }
    return std::move(map).getValue();
}
