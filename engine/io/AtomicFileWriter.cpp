#include "engine/io/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/io/OutputFile.h"

namespace {
const char kTemporarySuffix[] = ".tmp.";

// What open(..., 0644) would give: mkstemp makes 0600 and fchmod ignores the
// umask, so the umask is applied here.
constexpr mode_t kFileMode = 0644;

// umask() can only be read by setting it, which for that instant affects
// files other threads create; so it is read once, on the first save.
mode_t processUmask() {
    static const mode_t mask = [] {
        mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    return mask;
}

std::string describeErrno(const std::string& step, const std::string& path) {
    return step + " \"" + path + "\": " + std::strerror(errno);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a chain of symbolic links at `path` ends: saving there keeps the
// links in place, still pointing at the saved file.
bool followLinks(std::string& path, std::string& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = describeErrno("cannot read the link", path);
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target[0] == '/' ? target : parentOf(path) + "/" + target;
    }
    error = "\"" + path + "\": too many levels of symbolic links";
    return false;
}

// Makes the rename itself durable.
bool syncDirectory(const std::string& directory, std::string& error) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = describeErrno("cannot open directory", directory);
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    if (!synced) error = describeErrno("cannot sync directory", directory);
    ::close(fd);
    return synced;
}
}  // namespace

bool AtomicFileWriter::createDirectories(const std::string& directory, std::string& error) {
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        std::string prefix = directory.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            error = describeErrno("cannot create directory", prefix);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info;
    if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "\"" + directory + "\" is not a directory";
        return false;
    }
    return true;
}

int AtomicFileWriter::removeLeftovers(const std::string& name) {
    std::string path = name;
    std::string ignored;
    if (!followLinks(path, ignored)) return 0;
    const std::string directory = parentOf(path);
    const std::string prefix = path.substr(path.rfind('/') + 1) + kTemporarySuffix;
    // mkostemp's six characters replace the X's.
    const std::size_t length = prefix.size() + 6;
    DIR* folder = ::opendir(directory.c_str());
    if (!folder) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string file = entry->d_name;
        if (file.size() == length && file.compare(0, prefix.size(), prefix) == 0 &&
            ::unlink((directory + "/" + file).c_str()) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

bool AtomicFileWriter::write(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::string path = name;
    if (!followLinks(path, error)) return false;
    // A FIFO or a device there is not replaced by a file.
    std::string notRegular = OutputFile::whyNotRegular(path);
    if (!notRegular.empty()) {
        error = "\"" + path + "\" is " + notRegular;
        return false;
    }
    std::string directory = parentOf(path);

    // A name of its own, so that two processes saving into one directory
    // never write into, or rename away, each other's temporary file.
    std::string temporary = path + kTemporarySuffix + "XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = describeErrno("cannot create", temporary);
        return false;
    }
    // The owner always keeps reading and writing it: a record the program
    // cannot read back is lost (the browser's C library starts at umask 0777).
    bool written = ::fchmod(fd, (kFileMode & ~processUmask()) | S_IRUSR | S_IWUSR) == 0;
    if (!written) error = describeErrno("cannot set the mode of", temporary);
    if (written && !writeAll(fd, bytes.data(), bytes.size())) {
        error = describeErrno("cannot write", temporary);
        written = false;
    }
    if (written && ::fsync(fd) != 0) {
        error = describeErrno("cannot sync", temporary);
        written = false;
    }
    if (::close(fd) != 0 && written) {
        error = describeErrno("cannot close", temporary);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = describeErrno("cannot rename over", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return syncDirectory(directory, error);
}
