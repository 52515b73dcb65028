/*
 * Writes text to a regular file through a raw descriptor and deletes a replaced file that was not
 * closed cleanly. open() first discards whatever was open, then sets fd_ and path_ once the file
 * type is confirmed. write() needs that descriptor, and close() or discard() gives it up. A
 * non-empty path_ marks a file to delete; append mode leaves it empty.
 */
#include "engine/io/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/FileUtils.h"

OutputFile::~OutputFile() { discard(); }

std::string OutputFile::whyNotRegular(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    return std::string("not a regular file (") + FileUtils::describeFileType(info.st_mode) + ")";
}

bool OutputFile::open(const std::string& path, Mode mode, std::string& error) {
    discard();
    // Refused before opening: opening a FIFO or a tape may wait for ever.
    error = whyNotRegular(path);
    if (!error.empty()) return false;
    // O_NONBLOCK keeps this call from hanging if a FIFO takes the name after the check above; it
    // is cleared once fstat has confirmed a regular file.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Something else may have taken the name in between.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    path_ = mode == Mode::Replace ? path : std::string();
    return true;
}

bool OutputFile::write(const std::string& text, std::string& error) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A call may take fewer bytes than asked: with 10 left and 4 taken, the loop goes on with
        // 6.
        ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = std::strerror(errno);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool OutputFile::close(std::string& error) {
    if (fd_ < 0) return true;
    int fd = fd_;
    // Cleared first, so a later discard() does not close the same number twice.
    fd_ = -1;
    std::string replaced = std::move(path_);
    path_.clear();
    if (::close(fd) == 0) return true;
    error = std::strerror(errno);
    if (!replaced.empty()) ::unlink(replaced.c_str());
    return false;
}

void OutputFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    // An appended file keeps what others wrote before; only a replaced one goes.
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}
