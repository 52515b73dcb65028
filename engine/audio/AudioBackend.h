#pragma once

#include <string>

// What actually makes sound. AudioEngine resolves content names first, so a
// backend only ever sees full paths of files that exist.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // True from play until stop or the end of an unlooped tune; a paused tune
    // still counts as playing.
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for stopEffect, or 0 when nothing plays. Ids are never 0
    // nor the all-ones value (a stored -1 means "no effect").
    virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    // An id that is unknown, finished or already stopped stops nothing.
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;

    // Music and effects together, for the application going to the background.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};
