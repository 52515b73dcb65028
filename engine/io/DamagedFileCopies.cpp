/*
 * Sets a damaged file aside by renaming it within its own directory, then prunes older copies.
 * setAside lists the directory, copyNumber picks out this file's copies, and copyName builds the
 * new name from the highest number plus one. The numbers come from the directory itself, so
 * counting carries on from one run to the next.
 */
#include "engine/io/DamagedFileCopies.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/base/Log.h"

namespace {
const char kSuffix[] = ".corrupt";
}  // namespace

bool DamagedFileCopies::copyNumber(const std::string& name, const std::string& base, long long& number) {
    const std::string stem = base + kSuffix;
    if (name == stem) {
        number = 0;
        return true;
    }
    if (name.size() <= stem.size() + 1 || name.compare(0, stem.size() + 1, stem + ".") != 0) return false;
    const std::string digits = name.substr(stem.size() + 1);
    // The digits are not empty here, and 15 of them fit a long long, so stoll cannot throw.
    if (digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    number = std::stoll(digits);
    return true;
}

std::string DamagedFileCopies::copyName(const std::string& path, long long number) {
    return path + kSuffix + (number > 0 ? "." + std::to_string(number) : std::string());
}

bool DamagedFileCopies::setAside(const std::string& path, std::string& aside, std::string& error) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<long long> numbers;
    if (DIR* folder = ::opendir(directory.c_str())) {
        long long number = 0;
        while (const dirent* entry = ::readdir(folder))
            if (copyNumber(entry->d_name, base, number)) numbers.push_back(number);
        ::closedir(folder);
    }
    std::sort(numbers.begin(), numbers.end(), std::greater<long long>());
    // Gaps are not filled: with copies 0, 3 and 4 the next is 5, so a higher number still means a
    // newer copy.
    const long long next = numbers.empty() ? 0 : numbers.front() + 1;
    aside = copyName(path, next);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // From the newest back: what no longer fits goes.
    long long total = 0;
    struct stat info;
    if (::stat(aside.c_str(), &info) == 0) total = info.st_size;
    int kept = 1;
    for (long long number : numbers) {
        const std::string copy = copyName(path, number);
        const long long size = ::lstat(copy.c_str(), &info) == 0 ? info.st_size : 0;
        // A copy that does not fit is dropped, but the walk goes on: after a new 10 MiB copy, one
        // of 8 MiB goes while an older one of 5 MiB stays, 15 MiB in all.
        if (kept < kKept && total + size <= kBudgetBytes) {
            ++kept;
            total += size;
        } else if (::unlink(copy.c_str()) == 0) {
            logDebug("Removed \"%s\": older damaged copies are kept up to %d files and %lld MiB", copy.c_str(), kKept,
                     kBudgetBytes >> 20);
        }
    }
    return true;
}
