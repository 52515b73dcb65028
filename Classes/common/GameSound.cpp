/*
 * Asks the registered switch again at each play request, so turning the sound off blocks later
 * starts but does not stop music already playing.
 */
#include "common/GameSound.h"

#include "engine/audio/AudioEngine.h"

namespace {
GameSound::Switch soundSwitch = nullptr;
}

void GameSound::setSwitch(Switch isSoundOn) { soundSwitch = isSoundOn; }

bool GameSound::isOn() { return !soundSwitch || soundSwitch(); }

unsigned int GameSound::playEffect(const char* file) {
    return isOn() ? AudioEngine::getInstance().playEffect(file) : 0;
}

void GameSound::playMusic(const char* file, bool loop) {
    if (isOn()) AudioEngine::getInstance().playBackgroundMusic(file, loop);
}
