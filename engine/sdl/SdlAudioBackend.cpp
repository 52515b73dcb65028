/*
 * Plays one piece of music and up to kChannelCount effects at once through SDL2_mixer. Paths lead
 * to music() or chunk(), which load a file on first use and keep it until the destructor.
 * playEffect() then takes an idle channel, sets it up, starts it and writes a new id in that
 * channel's slot of channelEffectIds_; stopEffect() searches those slots to get from id back to
 * channel. The device must be open before an instance exists, so open() is the way to make one.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace {
// NaN and out-of-range values from callers must not reach the mixer's
// integer arguments.
float clampUnit(float value, float low) {
    // Written as a negated comparison because NaN fails every comparison: it lands here and
    // becomes `low`.
    if (!(value >= low)) return low;
    return std::min(value, 1.0f);
}

// The level of one side, falling as the sound moves to the other: 0 gives 255, 0.5 gives 127, 1
// gives 0.
Uint8 panLevel(float towardsOtherSide) { return static_cast<Uint8>(255.0f * (1.0f - towardsOtherSide)); }

std::atomic<bool> deviceLeftToProcessExit{false};
}  // namespace

void SdlAudioBackend::leaveDeviceToProcessExit() { deviceLeftToProcessExit = true; }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("No audio device (%s): sound is off", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("No audio device (%s): sound is off", Mix_GetError());
        // Undoes the successful start above, as no instance will exist whose destructor could do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Not fatal: files in the other formats can still play.
    if ((Mix_Init(wanted) & wanted) != wanted) logError("Audio: no decoder for some of .ogg and .mp3 (%s)", Mix_GetError());
    // The mixer starts with fewer channels; its count must match the size of channelEffectIds_,
    // which is indexed by channel.
    Mix_AllocateChannels(kChannelCount);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() : channelEffectIds_(kChannelCount, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Everything stops before the sounds are freed, so the mixer's thread is not reading from
    // memory that goes away. The freeing in turn comes before the mixer is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_)
        if (entry.second) Mix_FreeChunk(entry.second);
    for (auto& entry : musics_)
        if (entry.second) Mix_FreeMusic(entry.second);
    // Halted, the mixer's thread only mixes silence from its own state,
    // which lives until the process ends.
    if (deviceLeftToProcessExit) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioBackend::music(const std::string& path) {
    auto found = musics_.find(path);
    if (found != musics_.end()) return found->second;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) logError("Cannot read music %s: %s", path.c_str(), Mix_GetError());
    musics_.emplace(path, loaded);
    return loaded;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    // Closed here rather than by the mixer, which leaks the stream when
    // decoding fails; the chunk is fully decoded by then.
    Mix_Chunk* loaded = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
        loaded = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
    }
    if (!loaded) logError("Cannot read sound %s: %s", path.c_str(), Mix_GetError());
    chunks_.emplace(path, loaded);
    return loaded;
}

void SdlAudioBackend::preloadMusic(const std::string& path) { music(path); }

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* tune = music(path);
    if (!tune) {
        // A tune that cannot be loaded leaves silence rather than the previous tune.
        Mix_HaltMusic();
        return;
    }
    // Music counts plays, so 1 is once; effects below count repeats, so there 0 is once. -1 is
    // endless for both.
    if (Mix_PlayMusic(tune, loop ? -1 : 1) != 0) logError("Cannot play music %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic() { Mix_HaltMusic(); }

bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlAudioBackend::preloadEffect(const std::string& path) { chunk(path); }

// Returns the id for stopEffect(), or 0 when nothing was started.
unsigned int SdlAudioBackend::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* sound = chunk(path);
    if (!sound) return 0;
    int channel = freeChannel();
    if (channel < 0) {
        logDebug("No free channel for %s", path.c_str());
        return 0;
    }
    // Level and panning go on before the sound starts, so no sample plays
    // with the previous effect's settings.
    pan = clampUnit(pan, -1.0f);
    // The arguments are left, then right. Pan 0.5 gives 127 and 255, so the sound leans right; pan
    // -1 gives 255 and 0, left only.
    Mix_SetPanning(channel, panLevel(std::max(pan, 0.0f)), panLevel(std::max(-pan, 0.0f)));
    // Gain 0.5 becomes 64 of the mixer's 128; anything above 1 is cut to full volume.
    Mix_Volume(channel, static_cast<int>(clampUnit(gain, 0.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) != channel) {
        logError("Cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    // Overwriting the slot is what makes the id of the channel's previous effect stale.
    channelEffectIds_[channel] = ids_.next();
    return channelEffectIds_[channel];
}

int SdlAudioBackend::freeChannel() const {
    // A paused channel still counts as playing, so an effect held by pauseAll() does not lose its
    // channel to a new one.
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    // Slots without an effect hold 0, so searching for 0 would match one of them.
    if (id == 0) return;
    auto found = std::find(channelEffectIds_.begin(), channelEffectIds_.end(), id);
    if (found == channelEffectIds_.end()) return;
    int channel = static_cast<int>(found - channelEffectIds_.begin());
    *found = 0;
    // The effect may have ended on its own; the channel then plays nothing
    // or, once reused, carries a newer id and is not found above.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelEffectIds_.begin(), channelEffectIds_.end(), 0u);
}

void SdlAudioBackend::pauseAll() {
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAll() {
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

std::unique_ptr<AudioBackend> createSdlAudioBackend() {
    if (auto backend = SdlAudioBackend::open()) return backend;
    return std::make_unique<NullAudioBackend>();
}
