#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under the system's temporary folder, removed afterwards.
struct TemporaryDirectory {
    std::string path;
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellory-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();  // never let a test write to "/"
        path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
};
