/*
 * Keeps the clock of one played animation and turns it into the time its pose is sampled at; the
 * setters leave the old value in place when handed NaN or infinity.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Animation.h"

TrackEntry::TrackEntry(const Animation& animation, int trackIndex, bool loop)
    : animation_(&animation), trackIndex_(trackIndex), loop_(loop) {}

const std::string& TrackEntry::getAnimationName() const { return animation_->getName(); }

void TrackEntry::setTrackTime(float seconds) {
    if (!std::isfinite(seconds)) {
        logError("TrackEntry \"%s\": ignoring a track time that is not finite", getAnimationName().c_str());
        return;
    }
    // A negative time is held to 0.
    trackTime_ = std::max(0.0f, seconds);
    // Played back before its end, the entry will complete again.
    if (trackTime_ < animation_->getDuration()) completed_ = false;
}

void TrackEntry::setTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        logError("TrackEntry \"%s\": ignoring a time scale that is not finite", getAnimationName().c_str());
        return;
    }
    timeScale_ = scale;
}

float TrackEntry::getAnimationTime() const {
    float duration = animation_->getDuration();
    // Must come before the wrap, since fmod by 0 gives NaN.
    if (duration <= 0) return 0;
    // With a duration of 2, a track time of 5 gives 1 here and 2 when not looping; exactly 2 wraps
    // to 0.
    if (loop_) return std::fmod(trackTime_, duration);
    return std::min(trackTime_, duration);
}
