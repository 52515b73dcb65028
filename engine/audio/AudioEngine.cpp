/*
 * Turns content names into full paths and passes music and effect calls on to the installed
 * backend. Names still on their way are remembered instead: preloads in two sets, the latest tune
 * asked for in wantedMusic_. soundArrived then replays them through the same public methods.
 */
#include "engine/audio/AudioEngine.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"
#include "engine/io/ContentToCome.h"

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never null, so the other methods call it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

bool AudioEngine::isComing(const char* file) const { return file && ContentToCome::getInstance().isComing(file); }

void AudioEngine::preloadBackgroundMusic(const char* file) {
    if (isComing(file)) {
        musicToPreload_.insert(file);
        return;
    }
    std::string path = locator_.locate(file);
    if (!path.empty()) backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    // Every call replaces the earlier wish, so a tune that arrives late cannot interrupt one asked
    // for after it.
    wantedMusic_ = isComing(file) ? WantedMusic{file, loop} : WantedMusic{};
    std::string path = locator_.locate(file);
    if (path.empty()) {
        backend_->stopMusic();
        return;
    }
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    wantedMusic_ = WantedMusic{};
    backend_->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::preloadEffect(const char* file) {
    if (isComing(file)) {
        effectsToPreload_.insert(file);
        return;
    }
    std::string path = locator_.locate(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned int AudioEngine::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    // An effect still to come is not remembered: this call returns 0 and nothing plays later.
    std::string path = locator_.locate(file);
    return path.empty() ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned int id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::pauseAll() { backend_->pauseAll(); }

void AudioEngine::resumeAll() { backend_->resumeAll(); }

void AudioEngine::soundArrived(const std::string& file) {
    if (musicToPreload_.erase(file)) preloadBackgroundMusic(file.c_str());
    if (effectsToPreload_.erase(file)) preloadEffect(file.c_str());
    if (wantedMusic_.file == file) {
        // Played from a copy, because playBackgroundMusic assigns wantedMusic_ while still using
        // the name pointer it was given.
        WantedMusic wanted = wantedMusic_;
        playBackgroundMusic(wanted.file.c_str(), wanted.loop);
    }
}
