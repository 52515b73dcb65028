#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces a file so that a crash at any instant leaves either the old or the
// new contents: write a temporary "<path>.tmp.XXXXXX" of its own, fsync it, rename it over <path>, fsync the
// directory. Missing directories on the way are created.
class AtomicFileWriter {
public:
    // False, with the failing step in `error`, when any step failed.
    static bool write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

    // mkdir -p; false with the reason in `error`.
    static bool createDirectories(const std::string& directory, std::string& error);
};
