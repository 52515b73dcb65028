#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/skeleton/TrackEvent.h"

class Animation;
class Skeleton;
class SkeletonData;

// Plays a skeleton data's animations on numbered tracks, each with a current
// entry and a queue after it. update() advances time, apply() poses a
// skeleton; tracks apply in rising order, so higher ones override.
class AnimationState {
public:
    // Track indices run from 0 to kMaxTracks - 1.
    static constexpr int kMaxTracks = 16;

    using Listener = std::function<void(const TrackEvent&)>;

    explicit AnimationState(SkeletonData* data);

    // Plays `name` at once, dropping what the track held or had queued.
    // Null (logged) for an unknown name or a bad track; nothing changes then.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Queues after the track's last entry: a delay > 0 counts from that
    // entry's start, a delay <= 0 from its end. On an empty track the entry
    // is current at once and waits `delay` seconds before it plays.
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    void clearTrack(int trackIndex);
    void clearTracks();

    // The entry on the track, or null when it is empty.
    TrackEntry* getCurrent(int trackIndex) const;
    // True when no track holds an entry.
    bool isEmpty() const;

    // A non-looping entry that reaches its end with nothing queued leaves
    // its track empty.
    void update(float dt);
    // Poses the skeleton's local values; the caller then updates its world
    // transforms.
    void apply(Skeleton& skeleton);

    // Multiplies every track's time.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    // Events are delivered at the end of update(), in the order they
    // happened, those of set / add / clear calls since the last update
    // included. The listener may set, add or clear animations (their events
    // come with the next update) but must neither replace itself nor
    // destroy the state.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        // Finished during the last update; its last pose is applied once.
        const Animation* finished = nullptr;
    };

    const Animation* findAnimation(int trackIndex, const std::string& name) const;
    Track* trackFor(int trackIndex);
    void updateTrack(int trackIndex, Track& track, float dt);
    void advance(TrackEntry& entry, float seconds);
    void endCurrent(int trackIndex, Track& track);
    // Idle animations restart all the time: one ended entry is kept for
    // the next, so a restart costs no allocation.
    std::unique_ptr<TrackEntry> makeEntry(const Animation& animation, int trackIndex, bool loop);
    void recycle(std::unique_ptr<TrackEntry> entry);
    void emit(TrackEvent::Type type, int trackIndex, const Animation& animation);
    void dispatchEvents();

    RefPtr<SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    Listener listener_;
    std::vector<TrackEvent> events_;
    std::unique_ptr<TrackEntry> spare_;
    std::vector<TrackEvent> dispatched_;
    bool dispatching_ = false;
};
