/*
 * Runs the SDL_mixer backend for real on SDL's dummy driver, so decoding and channels work without
 * a sound card. Mix_Playing(-1) gives the number of channels in use, which lets the tests check
 * the mixer's state and not just the backend's own answers. The driver name is read from the
 * environment when the device is opened, so it must be set before that. The last tests go through
 * createSdlAudioBackend, once inside the engine and once with a driver that doesn't exist.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace {
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend_ = SdlAudioBackend::open();
        ASSERT_NE(backend_, nullptr) << "the dummy audio driver should always open";
    }

    static std::string fixture(const char* name) { return audioFixtureDir() + "/" + name; }

    std::unique_ptr<SdlAudioBackend> backend_;
};
}  // namespace

TEST_F(SdlAudioBackendTest, PlaysOggAndMp3EffectsAndMusic) {
    // Both effects loop: a beep lasts 50 ms and could otherwise end before the channels are
    // counted.
    unsigned int ogg = backend_->playEffect(fixture("beep.ogg"), true, 1, -0.5f, 0.8f);
    unsigned int mp3 = backend_->playEffect(fixture("beep.mp3"), true, 1, 0.5f, 1);
    ASSERT_NE(ogg, 0u);
    ASSERT_NE(mp3, 0u);
    EXPECT_NE(ogg, mp3);
    EXPECT_EQ(Mix_Playing(-1), 2);

    backend_->stopEffect(ogg);
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend_->stopEffect(mp3);
    EXPECT_EQ(Mix_Playing(-1), 0);

    for (const char* tune : {"beep.ogg", "beep.mp3"}) {
        backend_->preloadMusic(fixture(tune));
        backend_->playMusic(fixture(tune), true);
        EXPECT_TRUE(backend_->isMusicPlaying()) << tune;
    }
    backend_->pauseAll();
    backend_->resumeAll();
    EXPECT_TRUE(backend_->isMusicPlaying());
    backend_->stopMusic();
    EXPECT_FALSE(backend_->isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, StaleIdDoesNotStopTheEffectThatReusedItsChannel) {
    backend_->preloadEffect(fixture("beep.ogg"));
    unsigned int old = backend_->playEffect(fixture("beep.ogg"), true, 1, 0, 1);
    backend_->stopEffect(old);
    // The stopped effect has left its channel free for this one. The ids must still differ, or the
    // holder of the old id could end a sound that isn't its own.
    unsigned int reused = backend_->playEffect(fixture("beep.ogg"), true, 1, 0, 1);
    ASSERT_NE(reused, 0u);
    EXPECT_NE(reused, old);

    backend_->stopEffect(old);
    // To SDL_mixer, channel -1 means all channels, so an id of -1 handed through unchecked would
    // silence everything.
    backend_->stopEffect(static_cast<unsigned int>(-1));
    EXPECT_EQ(Mix_Playing(-1), 1);
    backend_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, UnreadableFileIsLoggedOnceAndPlaysNothing) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("pellory-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string bad = (dir / "bad.ogg").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // backend reads it.
    std::ofstream(bad) << "not a sound";

    LogCapture log;
    EXPECT_EQ(backend_->playEffect(bad, false, 1, 0, 1), 0u);
    EXPECT_EQ(backend_->playEffect(bad, false, 1, 0, 1), 0u);
    backend_->playMusic(bad, true);
    backend_->playMusic(bad, true);
    EXPECT_FALSE(backend_->isMusicPlaying());
    EXPECT_EQ(log.count("Cannot read sound"), 1);
    EXPECT_EQ(log.count("Cannot read music"), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SdlAudioBackendTest, AudioEngineDrivesIt) {
    auto savedRoots = FileUtils::getInstance().getSearchRoots();
    FileUtils::getInstance().setSearchRoots({audioFixtureDir()});
    // Must come before the engine's backend is created, as SDL_mixer has a single state for the
    // whole process.
    backend_.reset();  // the engine's own backend owns the mixer now
    AudioEngine& audio = AudioEngine::getInstance();
    audio.setBackend(createSdlAudioBackend());

    unsigned int id = audio.playEffect("beep.ogg", true);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopEffect(id);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The engine outlives the test, so the SDL backend has to be taken out of it here.
    audio.setBackend(nullptr);
    FileUtils::getInstance().setSearchRoots(savedRoots);
}

// Stands outside the fixture, whose SetUp would open the dummy driver first.
TEST(SdlAudioBackendFallback, WithoutADeviceItWarnsOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = createSdlAudioBackend();
    // Put back at once, so that tests run later in this process find a driver that opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("No audio device"), 1);

    unsigned int id = backend->playEffect("/any/sound.ogg", false, 1, 0, 1);
    backend->stopEffect(id);
    backend->playMusic("/any/music.ogg", true);
    backend->stopMusic();
    // Still the one warning: the calls in between added no line, although their files need not
    // exist.
    EXPECT_EQ(log.lines.size(), 1u);
}
