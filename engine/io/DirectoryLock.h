#pragma once

#include <string>

// An exclusive lock on a directory, shared by every process that saves into
// it: held while a copy of the program reads the file there, merges and
// replaces it, so two copies never write from the same old contents. Let go
// when the object goes.
class DirectoryLock {
public:
    // A copy holds the lock for one save; waiting longer means it is stuck.
    static constexpr int kWaitMilliseconds = 10000;

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // False, with the reason in `error`, when the directory cannot be opened
    // or another process kept the lock for kWaitMilliseconds. True without a
    // lock where the folder cannot be locked at all (no read permission, a
    // file system without locks).
    bool lock(const std::string& directory, std::string& error);

private:
    int fd_ = -1;
};
