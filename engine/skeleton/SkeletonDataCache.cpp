/*
 * Keeps the outcome of reading each pair of files at a given scale, failures included, until clear
 * empties the table.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonReader.h"

SkeletonDataCache& SkeletonDataCache::getInstance() {
    static SkeletonDataCache cache;
    return cache;
}

SkeletonData* SkeletonDataCache::get(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return load(jsonFile, atlasFile, scale).data.get();
}

// The reference stays valid while further entries are added, as a std::map does not move its
// elements, but not after clear.
const SkeletonDataCache::Entry& SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile,
                                                        float scale) {
    Key key(jsonFile, atlasFile, scale);
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    Entry entry;
    if (Atlas* atlas = Atlas::createFromFile(atlasFile)) {
        ReadResult<RefPtr<SkeletonData>> data = SkeletonReader().readFile(jsonFile, atlas, scale);
        // Copied before the result is moved from.
        entry.error = data.getError();
        entry.data = std::move(data).getValueOr(nullptr);
    } else {
        entry.atlasFailed = true;
    }
    return entries_.emplace(key, std::move(entry)).first->second;
}

// Nodes keep their data through their own references.
void SkeletonDataCache::clear() { entries_.clear(); }
