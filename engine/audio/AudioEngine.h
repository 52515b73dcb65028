#pragma once

#include <memory>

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

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    SoundLocator locator_;
};
