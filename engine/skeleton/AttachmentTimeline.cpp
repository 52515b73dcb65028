/*
 * Finds the last key at or before a time by binary search, so the keys must come in time order. A
 * key counts from exactly its own time on.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include <algorithm>

AttachmentTimeline::AttachmentTimeline(int slot, std::vector<Key> keys) : slot_(slot), keys_(std::move(keys)) {}

bool AttachmentTimeline::attachmentAt(float time, int& attachment) const {
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == keys_.begin()) return false;
    attachment = (next - 1)->attachment;
    return true;
}
