#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces a file so that a crash at any instant leaves either the old or the
// new contents: write a temporary "<path>.tmp.XXXXXX" of its own, fsync it, rename it over <path>, fsync the
// directory. The directory must exist (createDirectories). A symbolic link at
// <path> is followed, and its target replaced; a FIFO, device or directory
// there is refused.
class AtomicFileWriter {
public:
    // False, with the failing step in `error`, when any step failed.
    static bool write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

    // Deletes the temporary files that writers of `path` killed mid-save left
    // behind; the number removed. Only safe while no other process writes
    // `path` (the caller holds the lock its writers share).
    static int removeLeftovers(const std::string& path);

    // mkdir -p; false with the reason in `error`.
    static bool createDirectories(const std::string& directory, std::string& error);
};
