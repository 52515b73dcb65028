/*
 * Stands between the game and the installed backend. Calls that name a file pass through locator_
 * first, and a name without a path is not handed on; the other calls go straight through. The
 * constructor and setBackend both put a silent backend where there is none, so backend_ is never
 * null and the methods use it unchecked.
 */
#include "engine/audio/AudioEngine.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The assignment destroys the previous backend. Effect ids it handed out should be forgotten,
    // as the new one may give the same numbers to other effects.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioEngine::preloadBackgroundMusic(const char* file) {
    std::string path = locator_.locate(file);
    if (!path.empty()) backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    std::string path = locator_.locate(file);
    if (path.empty()) {
        // Returning without this stop would leave the previous tune running.
        backend_->stopMusic();
        return;
    }
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::preloadEffect(const char* file) {
    std::string path = locator_.locate(file);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned int AudioEngine::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    std::string path = locator_.locate(file);
    return path.empty() ? 0 : backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned int id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::pauseAll() { backend_->pauseAll(); }

void AudioEngine::resumeAll() { backend_->resumeAll(); }
