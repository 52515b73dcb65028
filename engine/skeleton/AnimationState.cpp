/*
 * Keeps a clock per track and turns it into poses. Entries reach a track through the set and add
 * calls, update() moves their time on and hands over to queued entries, and apply() writes the
 * pose for the time reached. What happens on the way is only recorded as events, which update()
 * delivers after its loop over the tracks, so a listener that adds a track cannot resize the
 * vector under that loop. An ended entry object may be reused, so an entry pointer is good only
 * while its entry is current or queued.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

AnimationState::AnimationState(SkeletonData* data) : data_(data) {}

// The name and index are checked before anything changes, and trackFor() relies on that check.
// Ending the old entry first also fills the spare, so makeEntry() often returns the same object
// with new contents.
TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const Animation* animation = findAnimation(trackIndex, name);
    if (!animation) return nullptr;
    Track& track = *trackFor(trackIndex);
    endCurrent(trackIndex, track);
    track.current = makeEntry(*animation, trackIndex, loop);
    return track.current.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(trackIndex, name);
    if (!animation) return nullptr;
    if (!std::isfinite(delay)) {
        logError("AnimationState: delay of \"%s\" is not finite; using 0", name.c_str());
        delay = 0;
    }
    Track& track = *trackFor(trackIndex);
    std::unique_ptr<TrackEntry> entry = makeEntry(*animation, trackIndex, loop);
    TrackEntry* added = entry.get();
    if (!track.current) {
        // There is no earlier entry to count back from, so a negative delay becomes 0.
        entry->delay_ = std::max(0.0f, delay);
        track.current = std::move(entry);
        return added;
    }
    TrackEntry* last = track.current.get();
    while (last->next_) last = last->next_.get();
    if (delay <= 0) {
        // Counted back from the end of the last entry: the end of its
        // current pass when looping.
        float duration = last->animation_->getDuration();
        // With a duration of 0 the end is simply the time reached so far. Otherwise, a 2 second
        // loop at track time 5 is in its third pass, so its end is 2 * (1 + 2) = 6, and a delay of
        // -0.5 gives 5.5.
        float end = last->trackTime_;
        if (duration > 0)
            end = last->loop_ ? duration * (1 + std::floor(last->trackTime_ / duration))
                              : std::max(duration, last->trackTime_);
        delay = std::max(0.0f, end + delay);
    }
    // From here on the delay is a time on the previous entry's own clock, which updateTrack()
    // compares with that entry's trackTime_.
    entry->delay_ = delay;
    last->next_ = std::move(entry);
    return added;
}

void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    endCurrent(trackIndex, track);
    track.finished = nullptr;
}

void AnimationState::clearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

bool AnimationState::isEmpty() const {
    // An entry still waiting for its delay counts as held.
    return std::none_of(tracks_.begin(), tracks_.end(), [](const Track& track) { return track.current != nullptr; });
}

void AnimationState::update(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        logError("AnimationState: ignoring a time step of %f", static_cast<double>(dt));
        // A bad step becomes 0 instead of returning, so events recorded since the last update are
        // still delivered.
        dt = 0;
    }
    for (std::size_t i = 0; i < tracks_.size(); ++i) updateTrack(static_cast<int>(i), tracks_[i], dt * timeScale_);
    dispatchEvents();
}

void AnimationState::apply(Skeleton& skeleton) {
    if (skeleton.getData() != data_.get()) {
        logError("AnimationState: the skeleton was made from other data; not posing it");
        return;
    }
    for (Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (entry && entry->delay_ <= 0) entry->animation_->apply(skeleton, entry->getAnimationTime());
        else if (!entry && track.finished) track.finished->apply(skeleton, track.finished->getDuration());
        // Cleared whichever branch ran, so a finished animation poses the skeleton at most once
        // and later changes to the bones are not overwritten.
        track.finished = nullptr;
    }
}

void AnimationState::setTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        logError("AnimationState: ignoring a time scale that is not finite");
        return;
    }
    timeScale_ = scale;
}

const Animation* AnimationState::findAnimation(int trackIndex, const std::string& name) const {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        logError("AnimationState: track %d is outside 0 to %d", trackIndex, kMaxTracks - 1);
        return nullptr;
    }
    const Animation* animation = data_->findAnimation(name);
    if (!animation) logError("AnimationState: no animation named \"%s\"", name.c_str());
    return animation;
}

// Grows the track list on demand and checks nothing: the index must have passed findAnimation().
// Growing may move the tracks, so earlier Track references are void after this call.
AnimationState::Track* AnimationState::trackFor(int trackIndex) {
    std::size_t index = static_cast<std::size_t>(trackIndex);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    return &tracks_[index];
}

void AnimationState::updateTrack(int trackIndex, Track& track, float dt) {
    // A last pose that no apply() picked up since the previous update is dropped here.
    track.finished = nullptr;
    TrackEntry* entry = track.current.get();
    if (!entry) return;
    float seconds = dt;
    if (entry->delay_ > 0) {
        entry->delay_ -= seconds;
        if (entry->delay_ > 0) return;
        // The step went past the delay, and the rest plays at once: with 0.1 left and a step of
        // 0.25, the entry starts with 0.15.
        seconds = -entry->delay_;
        entry->delay_ = 0;
    }
    // Each round either returns or moves on to the next queued entry, so one long step can pass
    // through several short entries.
    while (true) {
        advance(*entry, seconds);
        TrackEntry* next = entry->next_.get();
        if (next) {
            if (entry->trackTime_ < next->delay_) return;
            // The time beyond the hand-over plays on the next entry.
            float overshoot = entry->trackTime_ - next->delay_;
            // The overshoot is in the old entry's scaled time, while advance() wants unscaled
            // seconds. At scale 2 with a hand-over at 1.0 and track time 1.3, the overshoot of 0.3
            // is 0.15 seconds.
            seconds = entry->timeScale_ > 0 ? overshoot / entry->timeScale_ : 0;
            // The delay has been used up on the old clock; left above 0, it would make apply()
            // treat the entry as still waiting.
            next->delay_ = 0;
            emit(TrackEvent::Type::End, trackIndex, *entry->animation_);
            std::unique_ptr<TrackEntry> ended = std::move(track.current);
            // The queue must be detached before recycle(), which deletes whatever still hangs on
            // the ended entry.
            track.current = std::move(ended->next_);
            recycle(std::move(ended));
            entry = track.current.get();
            continue;
        }
        if (!entry->loop_ && entry->trackTime_ >= entry->animation_->getDuration()) {
            track.finished = entry->animation_;
            endCurrent(trackIndex, track);
        }
        return;
    }
}

void AnimationState::advance(TrackEntry& entry, float seconds) {
    float before = entry.trackTime_;
    entry.trackTime_ = std::max(0.0f, before + seconds * entry.timeScale_);
    float duration = entry.animation_->getDuration();
    if (entry.loop_) {
        // Compares whole passes before and after the step, so a step across several ends still
        // gives one Complete: from 0.5 to 3.2 with a duration of 1 is 0 against 3.
        if (duration > 0 && std::floor(entry.trackTime_ / duration) > std::floor(before / duration))
            emit(TrackEvent::Type::Complete, entry.trackIndex_, *entry.animation_);
    } else if (!entry.completed_ && entry.trackTime_ >= duration) {
        // The time keeps growing past the end while a queued entry waits for its delay; the flag
        // keeps Complete from being sent again on each update.
        entry.completed_ = true;
        emit(TrackEvent::Type::Complete, entry.trackIndex_, *entry.animation_);
    }
}

void AnimationState::endCurrent(int trackIndex, Track& track) {
    if (!track.current) return;
    emit(TrackEvent::Type::End, trackIndex, *track.current->animation_);
    recycle(std::move(track.current));
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(const Animation& animation, int trackIndex, bool loop) {
    if (!spare_) return std::make_unique<TrackEntry>(animation, trackIndex, loop);
    // Taking the spare leaves spare_ empty, and the assignment overwrites the old state, so
    // nothing of the ended entry carries over.
    std::unique_ptr<TrackEntry> entry = std::move(spare_);
    *entry = TrackEntry(animation, trackIndex, loop);
    return entry;
}

void AnimationState::recycle(std::unique_ptr<TrackEntry> entry) {
    entry->next_.reset();  // what was queued after it goes with it
    spare_ = std::move(entry);
}

void AnimationState::emit(TrackEvent::Type type, int trackIndex, const Animation& animation) {
    // Without a listener nothing is recorded, so the list cannot grow unread and a listener set
    // later gets no old events.
    if (listener_) events_.push_back(TrackEvent{type, trackIndex, &animation});
}

void AnimationState::dispatchEvents() {
    // A listener that calls update() ends up here again; going on would swap the list that the
    // outer loop is still walking.
    if (dispatching_ || events_.empty()) return;
    dispatching_ = true;
    // Calls made by the listener append to events_, not to the list being walked, and so wait for
    // the next update. Swapping also lets both vectors keep their memory.
    dispatched_.swap(events_);
    for (const TrackEvent& event : dispatched_) {
        if (listener_) listener_(event);
    }
    dispatched_.clear();
    dispatching_ = false;
}
