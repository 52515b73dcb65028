#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundLocator.h"

// The one entry point the game uses for music and sound effects. File names
// are content names; a missing file plays as nothing. Until a program
// installs a real backend, everything goes to a silent NullAudioBackend.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Takes over the backend; null puts back a fresh silent one.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void preloadBackgroundMusic(const char* file);
    // Replaces whatever tune plays; a missing file leaves no music playing.
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const char* file);
    // Returns the effect's id, or 0 when nothing plays.
    unsigned int playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // Unknown, finished and already stopped ids (0 and -1 among them) stop nothing.
    void stopEffect(unsigned int id);
    void stopAllEffects();

    void pauseAll();
    void resumeAll();

    // A sound file still to come (ContentToCome) has come: a preload asked
    // for before is made now, and music asked for before starts now unless
    // other music or silence was asked for since.
    void soundArrived(const std::string& file);

private:
    AudioEngine();
    bool isComing(const char* file) const;

    struct WantedMusic {
        std::string file;
        bool loop = false;
    };

    std::unique_ptr<AudioBackend> backend_;
    SoundLocator locator_;
    std::set<std::string> musicToPreload_;
    std::set<std::string> effectsToPreload_;
    WantedMusic wantedMusic_;
};
