#pragma once

// What every fuzz target shares: quiet logs, a scratch folder for readers
// that only take a path, and a check that fails like a crash.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace fuzz {

// Readers log each fault they meet; at thousands of inputs a second that is
// only noise and time. PELLORY_FUZZ_LOG=1 keeps the logs for replaying a crash.
inline void quietLogs() {
    if (std::getenv("PELLORY_FUZZ_LOG")) return;
    setLogSink([](LogChannel, const std::string&) {});
}

// One folder per process under $TMPDIR, so parallel runs never share files;
// removed when the run ends normally. Kept on the heap: the exit handler runs
// after static strings are gone.
inline const std::string& scratchDirectory(const char* target) {
    static const std::string* directory = [target] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "pellory-fuzz" /
                                     (std::string(target) + "-" + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
        std::atexit([] {
            std::error_code ignoredAtExit;
            std::filesystem::remove_all(*directory, ignoredAtExit);
        });
        return new std::string(path.string());
    }();
    return *directory;
}

// Writes the whole input to `path`; false when the file system refused.
inline bool writeFile(const std::string& path, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzz

// A broken promise of a reader is a finding too: abort so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                          \
    do {                                                                                          \
        if (!(cond)) {                                                                            \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s at %s:%d\n", #cond, __FILE__, __LINE__);  \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)
