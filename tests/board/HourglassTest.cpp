/*
 * Runs an hourglass through its countdown, warning, expiry and the ways it can be stopped early.
 * Its clock moves only when update is called, while the blinking of its number is an action that
 * the scene's step drives, so run calls both for each frame. Sound is checked through recorded
 * audio calls and the outcome through a listener that counts expiry and cancellation. Most tests
 * start with 30 s to live and a warning at 5 s.
 */
#include "engine/action/Action.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Label.h"
#include "support/ItemTestSupport.h"
#include "levelplay/UserData.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Counts calls instead of setting flags, so a second report of the same event shows up.
struct RecordingHourglassListener : IHourglassEventListener {
    int expired = 0;
    int cancelled = 0;
    void onHourglassExpired(Hourglass*) override { ++expired; }
    void onHourglassCancelled(Hourglass*) override { ++cancelled; }
};

// Sound on, the tick sound in place, and every audio call recorded.
class HourglassTest : public ItemTest {
protected:
    // The data directory is redirected before the sound setting is changed, and the sound file
    // exists before the hourglass that plays it is made.
    void SetUp() override {
        ItemTest::SetUp();
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData.setSoundOn(true);
        content.write("sounds/ticktak.mp3");
        hourglass = place(Hourglass::getHourglass(30, 5));
        hourglass->setEventListener(&listener);
    }
    void TearDown() override {
        ItemTest::TearDown();
        SettingsStore::getInstance().setDataDirectory("");
    }

    // The board's forwarded per-frame step, for `seconds`.
    void run(float seconds) {
        // The half added before the cast rounds to the nearest frame; a product such as 24.9 * 60
        // that lands just below 1494 would otherwise lose one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            hourglass->update(kFrame);
            step();
        }
    }
    std::size_t ticksPlayed() const { return audio.calls(AudioCall::Kind::PlayEffect).size(); }
    bool tickStopped() const {
        // A stop request that hit no playing sound does not count.
        for (const AudioCall& call : audio.calls(AudioCall::Kind::StopEffect))
            if (call.stoppedSomething) return true;
        return false;
    }
    // The blink runs on the label under tag 0.
    bool blinking() const { return hourglass->getLabel()->getActionByTag(0) != nullptr; }

    TemporaryDirectory data;
    TemporaryContent content;
    RecordedAudio audio;
    RecordingHourglassListener listener;
    Hourglass* hourglass = nullptr;
};

TEST_F(HourglassTest, CountsDownWarnsOnceAndExpiresOnceInSteadyRed) {
    Label* label = hourglass->getLabel();
    EXPECT_EQ(label->getString(), "30");
    EXPECT_EQ(label->getColor(), Color3B::kGray);
    EXPECT_NE(hourglass->getChildByTag(Hourglass::kFrameTag), nullptr);

    // Leaves 5.1 s, just short of the warning. The next 0.2 s brings it to 4.9, which the label
    // rounds up to 5.
    run(24.9f);
    EXPECT_FALSE(hourglass->isWarning());
    EXPECT_EQ(ticksPlayed(), 0u);
    run(0.2f);
    EXPECT_TRUE(hourglass->isWarning());
    EXPECT_EQ(label->getString(), "5");
    EXPECT_EQ(label->getColor(), Color3B::kRed);
    EXPECT_TRUE(blinking());
    ASSERT_EQ(ticksPlayed(), 1u);
    EXPECT_NE(audio.calls(AudioCall::Kind::PlayEffect)[0].path.find("sounds/ticktak.mp3"), std::string::npos);

    run(4.8f);
    EXPECT_EQ(listener.expired, 0);
    EXPECT_EQ(ticksPlayed(), 1u) << "one tick sound for the whole warning";
    run(0.5f);
    EXPECT_EQ(listener.expired, 1);
    EXPECT_TRUE(hourglass->isExpired());
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getColor(), Color3B::kRed);
    EXPECT_FALSE(blinking());
    EXPECT_TRUE(label->isVisible());
    // Time past zero must not report expiry again or drive the life time negative.
    run(2);
    EXPECT_EQ(listener.expired, 1);
    EXPECT_FLOAT_EQ(hourglass->getLifeTime(), 0);
}

TEST_F(HourglassTest, TimeGivenBackEndsTheWarningUntilItRunsLowAgain) {
    run(27);
    ASSERT_TRUE(hourglass->isWarning());
    // 3 s were left; 8 is above the warning limit, so colour, blink and sound all have to be
    // undone. After 2.9 s more 5.1 remain, after another 0.2 the warning starts afresh with a
    // second tick.
    hourglass->setLifeTime(8);
    EXPECT_FALSE(hourglass->isWarning());
    EXPECT_EQ(hourglass->getLabel()->getColor(), Color3B::kGray);
    EXPECT_FALSE(blinking());
    EXPECT_TRUE(hourglass->getLabel()->isVisible());
    EXPECT_TRUE(tickStopped()) << "no ticking while it is not warning";

    run(2.9f);
    EXPECT_FALSE(hourglass->isWarning());
    run(0.2f);
    EXPECT_TRUE(hourglass->isWarning());
    EXPECT_TRUE(blinking());
    EXPECT_EQ(ticksPlayed(), 2u);
}

TEST_F(HourglassTest, RunningOutInOneStepStillEndsInSteadyRed) {
    run(20);
    // From 10 s left, one update of 20 s jumps over the whole warning, so expiry has to set the
    // red by itself.
    hourglass->update(20);
    EXPECT_EQ(listener.expired, 1);
    EXPECT_EQ(hourglass->getLabel()->getColor(), Color3B::kRed);
    EXPECT_FALSE(blinking());
}

TEST_F(HourglassTest, WithoutTheBoardsStepTheClockStandsStill) {
    step(120);
    EXPECT_FLOAT_EQ(hourglass->getLifeTime(), 30);
    EXPECT_EQ(hourglass->getLabel()->getString(), "30");
}

TEST_F(HourglassTest, StoppedOrFiredItFreezesItsSandNumberAndSound) {
    for (bool fired : {false, true}) {
        SCOPED_TRACE(fired ? "fired" : "stopped");
        // 4 s to live is already below the limit of 5, so this one blinks and ticks from the
        // start.
        hourglass = place(Hourglass::getHourglass(4, 5));
        ASSERT_TRUE(blinking());
        // Forgets earlier audio calls, so that a stop seen below belongs to this pass.
        audio.backend->clearCalls();
        if (fired)
            hourglass->onFired();
        else
            hourglass->onStop();
        const TrackEntry* sand = hourglass->getSkeleton()->getCurrent(0);
        ASSERT_NE(sand, nullptr);
        // The sand goes back to its first frame and a time scale of 0 holds it there.
        EXPECT_FLOAT_EQ(sand->getTrackTime(), 0);
        EXPECT_FLOAT_EQ(sand->getTimeScale(), 0);
        EXPECT_FALSE(blinking());
        EXPECT_TRUE(hourglass->getLabel()->isVisible());
        EXPECT_TRUE(tickStopped());
        // Only fire darkens it; after a plain stop the colour must differ.
        EXPECT_EQ(hourglass->getColor() == Color3B(32, 32, 32), fired);
    }
}

TEST_F(HourglassTest, ExplodedItIsCancelledAndFallsSilent) {
    run(26);
    hourglass->onExploded();
    EXPECT_EQ(listener.cancelled, 1);
    EXPECT_EQ(listener.expired, 0);
    EXPECT_TRUE(tickStopped());
}

TEST_F(HourglassTest, PausedItsNumberStopsBlinking) {
    run(26);
    hourglass->setPaused(true);
    // The pause may catch the number shown or hidden, so the test compares with whichever it was.
    bool visible = hourglass->getLabel()->isVisible();
    for (int i = 0; i < 30; ++i) {
        step();
        ASSERT_EQ(hourglass->getLabel()->isVisible(), visible);
    }
    hourglass->setPaused(false);
    bool changed = false;
    for (int i = 0; i < 30 && !changed; ++i) {
        step();
        changed = hourglass->getLabel()->isVisible() != visible;
    }
    EXPECT_TRUE(changed);
}

TEST_F(HourglassTest, TakenOffTheBoardWhileTickingItStopsItsSound) {
    run(26);
    step();  // the scene alone holds it
    // With no other holder this destroys the hourglass, so afterwards only the audio record is
    // examined.
    hourglass->removeFromParentAndCleanup(true);
    EXPECT_TRUE(tickStopped());
}

TEST_F(HourglassTest, WithSoundOffNoTickPlays) {
    theUserData.setSoundOn(false);
    run(26);
    // The warning itself does not depend on the sound.
    EXPECT_TRUE(hourglass->isWarning());
    EXPECT_EQ(ticksPlayed(), 0u);
}

}  // namespace
