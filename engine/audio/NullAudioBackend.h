#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectIdSequence.h"

// One call made on the null backend, as tests read it back.
struct AudioCall {
    enum class Kind { PreloadMusic, PlayMusic, StopMusic, PreloadEffect, PlayEffect, StopEffect, StopAllEffects, PauseAll, ResumeAll };

    explicit AudioCall(Kind callKind, std::string callPath = {}) : kind(callKind), path(std::move(callPath)) {}

    Kind kind;
    std::string path;  // full path, for preload and play calls
    bool loop = false;
    unsigned int id = 0;  // id handed out by PlayEffect, or asked for by StopEffect
    bool stoppedSomething = false;  // StopEffect only: the id named a playing effect
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

// Plays nothing and records every call. Effects count as playing until they
// are stopped, so ids behave as on a real mixer with nothing ever finishing.
// Both the record and the playing set are bounded, so a long silent run
// does not grow without limit: the oldest entries give way.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t kRecordLimit = 4096;
    static constexpr std::size_t kPlayingEffectLimit = 32;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;

    void pauseAll() override;
    void resumeAll() override;

    const std::deque<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(AudioCall call);

    std::deque<AudioCall> calls_;
    std::deque<unsigned int> playingEffects_;
    EffectIdSequence ids_;
    bool musicPlaying_ = false;
};
