#include "engine/skeleton/SkeletonDataCache.h"

SkeletonDataCache& SkeletonDataCache::getInstance() {
    static SkeletonDataCache cache;
    return cache;
}

SkeletonData* SkeletonDataCache::get(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    Key key(jsonFile, atlasFile, scale);
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second.get();
    SkeletonData* data = SkeletonData::createFromFiles(jsonFile, atlasFile, scale);
    entries_.emplace(key, data);
    return data;
}

void SkeletonDataCache::clear() { entries_.clear(); }
