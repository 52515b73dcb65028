/*
 * Imitates a mixer's bookkeeping without making sound. Each call updates what counts as playing,
 * if it affects that, and is then added to the record. Both deques run from oldest to newest, so
 * dropping the front entry makes room when one is full.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

void NullAudioBackend::record(AudioCall call) {
    // Making room before the push keeps the record at 4096 calls at most.
    if (calls_.size() == kRecordLimit) calls_.pop_front();
    calls_.push_back(std::move(call));
}

void NullAudioBackend::preloadMusic(const std::string& path) {
    record(AudioCall(AudioCall::Kind::PreloadMusic, path));
}

void NullAudioBackend::playMusic(const std::string& path, bool loop) {
    // Stays true until stopMusic even for an unlooped tune, as nothing here ends by itself.
    musicPlaying_ = true;
    AudioCall call(AudioCall::Kind::PlayMusic, path);
    call.loop = loop;
    record(std::move(call));
}

void NullAudioBackend::stopMusic() {
    musicPlaying_ = false;
    record(AudioCall(AudioCall::Kind::StopMusic));
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record(AudioCall(AudioCall::Kind::PreloadEffect, path));
}

// With 32 effects playing, the next one pushes out the oldest id, and a later stopEffect on that
// id finds nothing.
unsigned int NullAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // A full mixer reuses its oldest channel.
    if (playingEffects_.size() == kPlayingEffectLimit) playingEffects_.pop_front();
    unsigned int id = ids_.next();
    playingEffects_.push_back(id);

    AudioCall call(AudioCall::Kind::PlayEffect, path);
    call.loop = loop;
    call.id = id;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    record(std::move(call));
    return id;
}

void NullAudioBackend::stopEffect(unsigned int id) {
    auto playing = std::find(playingEffects_.begin(), playingEffects_.end(), id);
    AudioCall call(AudioCall::Kind::StopEffect);
    call.id = id;
    // Noted before the erase, which invalidates the iterator. The call is recorded even when the
    // id matched nothing.
    call.stoppedSomething = playing != playingEffects_.end();
    if (call.stoppedSomething) playingEffects_.erase(playing);
    record(std::move(call));
}

void NullAudioBackend::stopAllEffects() {
    playingEffects_.clear();
    record(AudioCall(AudioCall::Kind::StopAllEffects));
}

// Leaves musicPlaying_ alone, since paused music still counts as playing.
void NullAudioBackend::pauseAll() { record(AudioCall(AudioCall::Kind::PauseAll)); }

void NullAudioBackend::resumeAll() { record(AudioCall(AudioCall::Kind::ResumeAll)); }
