#pragma once

#include <memory>
#include <string>

class Animation;

// One animation played, or queued, on a track of an AnimationState. The
// state owns it; a pointer stays valid while the entry is on its track.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int trackIndex, bool loop);

    const Animation& getAnimation() const { return *animation_; }
    const std::string& getAnimationName() const;
    int getTrackIndex() const { return trackIndex_; }

    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Seconds played, scaled by the entry's time scale; keeps growing past
    // the animation's end (looping wraps only the animation time).
    float getTrackTime() const { return trackTime_; }
    void setTrackTime(float seconds);
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    // Where the pose is taken from: the track time wrapped to the duration
    // when looping, held at the end otherwise.
    float getAnimationTime() const;

    // A queued entry's start, in its predecessor's track time; for a current
    // entry, the seconds it still waits before playing.
    float getDelay() const { return delay_; }
    TrackEntry* getNext() const { return next_.get(); }

private:
    friend class AnimationState;

    const Animation* animation_;
    int trackIndex_;
    bool loop_;
    float trackTime_ = 0;
    float timeScale_ = 1;
    float delay_ = 0;
    bool completed_ = false;
    std::unique_ptr<TrackEntry> next_;
};
