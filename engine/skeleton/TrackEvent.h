#pragma once

class Animation;

// What an animation state tells its listener. Complete: an entry reached
// the end of its animation (each pass, when looping). End: an entry left
// its track (finished, replaced or cleared).
struct TrackEvent {
    enum class Type { Complete, End };

    Type type;
    int trackIndex;
    const Animation* animation;
};
