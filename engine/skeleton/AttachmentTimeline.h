#pragma once

#include <vector>

// Which attachment a slot shows from each key's time on.
class AttachmentTimeline {
public:
    struct Key {
        float time = 0;
        int attachment = -1;  // -1 hides the slot
    };

    AttachmentTimeline(int slot, std::vector<Key> keys);

    int getSlot() const { return slot_; }
    float getEndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // False before the first key: the slot keeps what it shows.
    bool attachmentAt(float time, int& attachment) const;

private:
    int slot_;
    std::vector<Key> keys_;
};
