#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/base/EngineObject.h"
#include "engine/skeleton/SkeletonData.h"

// Skeleton data by file names and scale, read once: nodes made from files
// again and again (link segments, effects) share one copy, and a file that
// failed is not read again.
class SkeletonDataCache {
public:
    // One reading of a pair of files. A failure keeps its reason, so that a
    // caller asking again can report it the same way.
    struct Entry {
        RefPtr<SkeletonData> data;
        bool atlasFailed = false;
        std::string error;  // the skeleton reader's words, when it failed
    };

    static SkeletonDataCache& getInstance();

    // Null when the files cannot be read (logged the first time only).
    SkeletonData* get(const std::string& jsonFile, const std::string& atlasFile, float scale);
    const Entry& load(const std::string& jsonFile, const std::string& atlasFile, float scale);
    void clear();

private:
    using Key = std::tuple<std::string, std::string, float>;
    std::map<Key, Entry> entries_;
};
