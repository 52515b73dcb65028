#include "engine/io/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

namespace {
// A folder that cannot be locked at all (no read permission, a file system
// without locks) is used unlocked, as before locks: one copy is the rule, and
// a save refused for want of a lock would lose the player's progress.
bool cannotLockHere(int error) {
    return error == EACCES || error == ENOSYS || error == EOPNOTSUPP || error == ENOLCK || error == EINVAL;
}
}  // namespace

bool DirectoryLock::lock(const std::string& directory, std::string& error) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (cannotLockHere(errno)) return true;
        error = "cannot open directory \"" + directory + "\": " + std::strerror(errno);
        return false;
    }
    // Polled, not waited for: a stop signal must still end a run whose
    // other copy is stuck holding the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMilliseconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            const bool unlockable = cannotLockHere(errno);
            if (!unlockable) error = "cannot lock directory \"" + directory + "\": " + std::strerror(errno);
            ::close(fd);
            return unlockable;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            error = "another copy of the program has held the lock on \"" + directory + "\" for " +
                    std::to_string(kWaitMilliseconds / 1000) + " s";
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd;
    return true;
}
