/*
 * Drives the shared AudioEngine against a NullAudioBackend and reads the backend's record of calls
 * to see what the engine passed on, answered itself or held back. The fixture gives the backend to
 * the engine but keeps a raw pointer to it, so a test calls the engine and then looks at the
 * newest entry or the whole list. The engine and the search roots are shared by the process, so
 * the fixture replaces both before a test and resets them after it. One test uses a backend alone
 * to reach its record limit, and the last one passes arrivals from ContentToCome to the engine by
 * hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>
#include <memory>

#include "AudioTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/ContentToCome.h"
#include "engine/io/FileUtils.h"
#include "support/TemporaryDirectory.h"

namespace {
using Kind = AudioCall::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({audioFixtureDir()});
        auto backend = std::make_unique<NullAudioBackend>();
        // The pointer has to be taken before the move, which leaves the local unique_ptr null.
        backend_ = backend.get();
        audio().setBackend(std::move(backend));
    }
    void TearDown() override {
        // The engine owned the object behind backend_, so the pointer is not to be used after this
        // call.
        audio().setBackend(nullptr);
        FileUtils::getInstance().setSearchRoots(savedRoots_);
    }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }
    // Needs at least one recorded call, since back() on an empty list is undefined. Read the
    // result at once, before another engine call adds to the list.
    const AudioCall& lastCall() const { return backend_->calls().back(); }

    NullAudioBackend* backend_ = nullptr;
    std::vector<std::string> savedRoots_;
};

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned: for "a.ogg" and "/beep.ogg",
    // 5 - 9 would wrap to a huge position and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST_F(AudioEngineTest, CallsReachTheBackendWithFullPathsAndFlags) {
    audio().preloadBackgroundMusic("beep.ogg");
    audio().playBackgroundMusic("beep.ogg", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().preloadEffect("beep.mp3");
    unsigned int id = audio().playEffect("beep.mp3");
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const auto& calls = backend_->calls();
    // Seven engine calls leave five records, as the two isBackgroundMusicPlaying questions are not
    // recorded. The assertion also keeps the loop and the fixed indexes below inside both lists.
    ASSERT_EQ(calls.size(), 5u);
    const Kind expected[] = {Kind::PreloadMusic, Kind::PlayMusic, Kind::PreloadEffect, Kind::PlayEffect, Kind::StopMusic};
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, expected[i]) << "call " << i;

    EXPECT_EQ(calls[1].path.front(), '/');
    EXPECT_TRUE(endsWith(calls[1].path, "/beep.ogg")) << calls[1].path;
    EXPECT_TRUE(calls[1].loop);

    // playEffect was given a name and nothing else, so the flags checked here are the engine's
    // defaults.
    const AudioCall& effect = calls[3];
    EXPECT_TRUE(endsWith(effect.path, "/beep.mp3")) << effect.path;
    EXPECT_EQ(effect.id, id);
    EXPECT_FALSE(effect.loop);
    EXPECT_EQ(effect.pitch, 1.0f);
    EXPECT_EQ(effect.pan, 0.0f);
    EXPECT_EQ(effect.gain, 1.0f);
}

TEST_F(AudioEngineTest, EachIdStopsOnlyItsOwnEffectAndOnlyOnce) {
    unsigned int first = audio().playEffect("beep.mp3");
    unsigned int second = audio().playEffect("beep.ogg", true);
    // Neither value may name a live effect: 0 is what a failed play returns, and the largest
    // unsigned value is what a caller's -1 turns into.
    for (unsigned int id : {first, second}) {
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, std::numeric_limits<unsigned int>::max());
    }
    EXPECT_NE(first, second);

    audio().stopEffect(first);
    EXPECT_TRUE(lastCall().stoppedSomething);
    // The repeated stop has to reach the backend too. Were it swallowed by the engine, lastCall()
    // would still be the first stop, with stoppedSomething true.
    audio().stopEffect(first);
    EXPECT_FALSE(lastCall().stoppedSomething);
    audio().stopEffect(second);
    EXPECT_TRUE(lastCall().stoppedSomething);
}

TEST_F(AudioEngineTest, UnknownIdsStopNothing) {
    unsigned int playing = audio().playEffect("beep.ogg", true);
    const int none = -1;  // what callers keep when they started no effect
    // The cast turns -1 into the largest unsigned value, and playing + 1000 lies well past the one
    // id handed out here. Stopping the real id afterwards shows that none of the three ended it.
    for (unsigned int unknown : {0u, static_cast<unsigned int>(none), playing + 1000}) {
        audio().stopEffect(unknown);
        EXPECT_FALSE(lastCall().stoppedSomething) << unknown;
    }
    audio().stopEffect(playing);
    EXPECT_TRUE(lastCall().stoppedSomething);
}

TEST_F(AudioEngineTest, StopAllEndsEveryEffectAndLifeCycleIsForwarded) {
    unsigned int a = audio().playEffect("beep.ogg", true);
    unsigned int b = audio().playEffect("beep.mp3");
    audio().stopAllEffects();
    // Stopping each id again is how the test sees that both the looping and the single effect had
    // ended.
    for (unsigned int id : {a, b}) {
        audio().stopEffect(id);
        EXPECT_FALSE(lastCall().stoppedSomething) << id;
    }
    audio().pauseAll();
    EXPECT_EQ(lastCall().kind, Kind::PauseAll);
    audio().resumeAll();
    EXPECT_EQ(lastCall().kind, Kind::ResumeAll);
}

TEST_F(AudioEngineTest, MissingFileIsLoggedOncePerNameAndPlaysNothing) {
    // The engine remembers reported names for the whole process: fresh ones per run.
    static int run = 0;
    ++run;
    const std::string effect = "sounds/missing-effect-" + std::to_string(run) + ".mp3";
    const std::string music = "sounds/missing-music-" + std::to_string(run) + ".ogg";

    LogCapture log;
    // Four requests name the same missing file, one preload and three plays, and yield one log
    // line, so both kinds of request share the memory of reported names.
    audio().preloadEffect(effect.c_str());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio().playEffect(effect.c_str()), 0u);
    EXPECT_EQ(audio().playEffect(nullptr), 0u);
    // Has to be checked before the music part below, which does reach the backend.
    EXPECT_TRUE(backend_->calls().empty());
    EXPECT_EQ(log.count(effect), 1);

    // A missing tune replaces the one that played: afterwards nothing plays.
    audio().playBackgroundMusic("beep.ogg", true);
    audio().playBackgroundMusic(music.c_str(), true);
    audio().playBackgroundMusic(music.c_str(), true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(log.count(music), 1);
}

TEST_F(AudioEngineTest, NullBackendPutsBackASilentOne) {
    audio().setBackend(nullptr);
    EXPECT_NE(audio().playEffect("beep.ogg"), 0u);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST(NullAudioBackend, LongSilentRunStaysBounded) {
    NullAudioBackend backend;
    unsigned int first = backend.playEffect("/a.ogg", true, 1, 0, 1);
    unsigned int last = first;
    // With the first play this makes kRecordLimit + 1 calls, one more than the record holds, so
    // exactly one entry must have been dropped.
    for (std::size_t i = 0; i < NullAudioBackend::kRecordLimit; ++i) last = backend.playEffect("/a.ogg", true, 1, 0, 1);

    EXPECT_EQ(backend.calls().size(), NullAudioBackend::kRecordLimit);
    EXPECT_EQ(backend.calls().back().id, last);
    // The oldest effect gave its place up, as on a full mixer.
    backend.stopEffect(first);
    EXPECT_FALSE(backend.calls().back().stoppedSomething);
    backend.stopEffect(last);
    EXPECT_TRUE(backend.calls().back().stoppedSomething);
}

// A sound still to come plays as nothing; its preload is made, and music
// asked for starts, when it comes, unless silence was asked for since.
TEST_F(AudioEngineTest, ASoundStillToComeIsPreloadedAndStartedWhenItComes) {
    TemporaryDirectory later;
    // The only root is a directory without these files, so neither name can be found yet. Listing
    // them as content to come is what separates late from missing.
    FileUtils::getInstance().setSearchRoots({later.path});
    ContentToCome& toCome = ContentToCome::getInstance();
    std::string error;
    ASSERT_TRUE(toCome.load("late.ogg\nstopped.ogg\n", error)) << error;
    LogCapture log;
    audio().preloadEffect("late.ogg");
    audio().playBackgroundMusic("stopped.ogg", true);
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic("late.ogg", true);
    EXPECT_TRUE(log.lines.empty()) << "a sound on its way is not reported missing";
    // Whatever was recorded up to here is left out of the comparison, which is about the calls the
    // arrivals cause.
    std::size_t before = backend_->calls().size();
    for (const char* name : {"late.ogg", "stopped.ogg"})
        std::filesystem::copy_file(audioFixtureDir() + "/beep.ogg", later.file(name));
    // The files are copied before this, so that the names count as arrived and the engine can find
    // them.
    for (const std::string& name : toCome.takeArrived()) audio().soundArrived(name);

    std::vector<std::pair<Kind, std::string>> after;
    for (std::size_t i = before; i < backend_->calls().size(); ++i)
        after.emplace_back(backend_->calls()[i].kind, backend_->calls()[i].path);
    std::string late = later.file("late.ogg");
    // late.ogg was both preloaded and asked for as music, so it gives two calls in that order.
    // stopped.ogg gives none, because the stop came after its request. The loop flag of the
    // original request must survive the wait.
    EXPECT_EQ(after, (std::vector<std::pair<Kind, std::string>>{{Kind::PreloadEffect, late}, {Kind::PlayMusic, late}}));
    EXPECT_TRUE(lastCall().loop);
    EXPECT_TRUE(toCome.empty());
}
