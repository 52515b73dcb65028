#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectIdSequence.h"

// Plays music and effects through SDL2_mixer (".ogg", ".mp3", ".wav").
// Each effect has a channel; its id stays valid only while that channel still
// plays it, so a stale id never stops a newer sound. Pitch is not supported
// by the mixer and is ignored. Only one instance may exist at a time: it
// owns the process's mixer.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannelCount = 32;

    // Opens the audio device; null (with SDL's reason logged) when none opens.
    static std::unique_ptr<SdlAudioBackend> open();
    // Stops every sound and frees it; the device itself is closed too unless
    // the program has left that to the end of the process.
    ~SdlAudioBackend() override;

    // For a program about to end: a backend destroyed from now on leaves the
    // silent device open for the operating system to close with the process,
    // instead of waiting for the mixer's thread to drain two buffers (about
    // 50 ms).
    static void leaveDeviceToProcessExit();

    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;

    void pauseAll() override;
    void resumeAll() override;

private:
    SdlAudioBackend();

    // Loaded once per path; a file the mixer cannot decode is logged once
    // and stays null in the cache.
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // A channel that plays nothing, or -1 when all are busy.
    int freeChannel() const;

    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned int> channelEffectIds_;
    EffectIdSequence ids_;
};

// The desktop's backend. Without a usable sound device it warns once and
// hands back a silent NullAudioBackend instead, so it never fails.
std::unique_ptr<AudioBackend> createSdlAudioBackend();
