/*
 * Plays small animations on an AnimationState and checks which entry is current, what pose reaches
 * the skeleton and which events the listener hears. The tests set or queue entries on numbered
 * tracks, advance time with update() and then read the pose through apply(). The root bone's
 * rotation and x position change in simple proportion to time, so an expected pose can be worked
 * out by hand. State, skeleton and event log belong to the fixture and are new for each test.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace {
// "once" turns the root from 0 to 100 degrees in 1 s; "loop" moves it 10
// points right every 0.5 s; "tilt" holds it at 45 degrees for 2 s.
const char* const kTrackSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": {
    "once": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 100}]}}},
    "loop": {"bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 10}]}}},
    "tilt": {"duration": 2, "bones": {"root": {"rotate": [{"time": 0, "angle": 45}]}}}
  }
})";

class AnimationStateTest : public ::testing::Test {
protected:
    AnimationStateTest()
        : data_(keep(SkeletonData::createFromText(kTrackSkeleton, kSmallAtlas))),
          skeleton_(data_.get()),
          state_(data_.get()) {
        // Events are kept as plain text such as "complete once", so one comparison checks their
        // kind, animation and order.
        state_.setListener([this](const TrackEvent& event) {
            const char* kind = event.type == TrackEvent::Type::Complete ? "complete " : "end ";
            events_.push_back(kind + event.animation->getName());
        });
    }

    // Needs a track with a current entry, as the pointer is used without a check.
    const std::string& currentName(int track = 0) const { return state_.getCurrent(track)->getAnimationName(); }
    // Poses the shared skeleton and returns the root's angle. When nothing is applied, the bone
    // keeps its earlier value, and some tests rely on that.
    float poseRotation() {
        state_.apply(skeleton_);
        return skeleton_.getBones()[0].rotation;
    }

    // Declared ahead of the skeleton and the state, which are built from it: members are
    // constructed in this order and destroyed in reverse, so the data outlives both.
    RefPtr<SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    std::vector<std::string> events_;
};
}  // namespace

TEST_F(AnimationStateTest, UnloopedEntryEndsAndLeavesItsTrackEmptyInItsLastPose) {
    TrackEntry* entry = state_.setAnimation(0, "once", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_FALSE(entry->getLoop());

    state_.update(0.5f);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.5f);
    EXPECT_FLOAT_EQ(poseRotation(), 50);
    EXPECT_FALSE(state_.isEmpty());

    // The total of 1.1 s passes the end at 1 s, and the track is emptied.
    state_.update(0.6f);
    EXPECT_EQ(state_.getCurrent(0), nullptr);
    EXPECT_TRUE(state_.isEmpty());
    // The last pose applied was 50 degrees, so the entry's final pose must still reach the
    // skeleton although the entry is already gone from its track.
    EXPECT_FLOAT_EQ(poseRotation(), 100);
    EXPECT_EQ(events_, (std::vector<std::string>{"complete once", "end once"}));
}

TEST_F(AnimationStateTest, LoopingEntryWrapsAndStays) {
    TrackEntry* entry = state_.setAnimation(0, "loop", true);
    // Two passes of 0.5 s end within this one step and the third is 0.2 s old, which puts x at 0.2
    // / 0.5 * 10 = 4. The track time keeps running while the animation time wraps.
    state_.update(1.2f);
    ASSERT_EQ(state_.getCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 1.2f);
    EXPECT_NEAR(entry->getAnimationTime(), 0.2f, 1e-5f);
    state_.apply(skeleton_);
    EXPECT_NEAR(skeleton_.getBones()[0].x, 4, 1e-4f);
    // One event, although the step crossed two pass ends.
    EXPECT_EQ(events_, (std::vector<std::string>{"complete loop"}));
}

TEST_F(AnimationStateTest, QueuedEntryStartsAtItsDelay) {
    struct Case {
        const char* first;
        bool loop;
        float playedBeforeQueueing;
        float delay;
        float expectedStart;
    };
    // A delay above zero counts from the start of the entry before it. Zero or less counts from
    // that entry's end, or for a loop from the end of the pass being played: at 0.7 s the second
    // pass ends at 1 s.
    const Case cases[] = {
        {"once", false, 0, 0, 1},         // right after the end
        {"once", false, 0, -0.25f, 0.75f},  // counted back from the end
        {"once", false, 0.5f, 2, 2},      // from the start, holding the last pose meanwhile
        {"loop", true, 0.7f, 0, 1},       // at the end of the pass in progress
        {"loop", true, 0.7f, 0.3f, 0.3f},   // already due: at the next update, 0.4 s in
    };
    for (const Case& c : cases) {
        state_.clearTracks();
        state_.setAnimation(0, c.first, c.loop);
        state_.update(c.playedBeforeQueueing);
        TrackEntry* queued = state_.addAnimation(0, "tilt", true, c.delay);
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(state_.getCurrent(0)->getNext(), queued);

        float played = c.playedBeforeQueueing;
        // Stops 0.01 s short of the hand-over to see that the first entry is still current. The
        // last case is already overdue and skips this.
        if (c.expectedStart - played > 0.01f) {
            state_.update(c.expectedStart - played - 0.01f);
            played = c.expectedStart - 0.01f;
            EXPECT_EQ(currentName(), c.first) << c.first << " delay " << c.delay;
        }
        // Crosses the hand-over. In the first case play goes from 0.99 s to 1.01 s, leaving 0.01 s
        // on the queued entry; in the last it goes from 0.7 s to 0.72 s, leaving 0.42 s, counted
        // from the due time of 0.3 s.
        state_.update(0.02f);
        played += 0.02f;
        ASSERT_EQ(state_.getCurrent(0), queued) << c.first << " delay " << c.delay;
        // The time past the hand-over has been played on the queued entry.
        EXPECT_NEAR(queued->getTrackTime(), played - c.expectedStart, 1e-4f) << c.first << " delay " << c.delay;
        EXPECT_FLOAT_EQ(poseRotation(), 45);
    }
}

TEST_F(AnimationStateTest, EntryAddedToAnEmptyTrackWaitsItsDelayAsCurrent) {
    TrackEntry* entry = state_.addAnimation(0, "once", false, 0.5f);
    ASSERT_EQ(state_.getCurrent(0), entry);
    state_.update(0.4f);
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    // An arbitrary angle that any posing by the waiting entry would overwrite.
    skeleton_.getBones()[0].rotation = 7;
    EXPECT_FLOAT_EQ(poseRotation(), 7);  // not posed while waiting

    // 0.75 s in all, less the 0.5 s delay, leaves 0.25 s of play and so 25 degrees.
    state_.update(0.35f);
    EXPECT_NEAR(entry->getTrackTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(poseRotation(), 25, 1e-3f);
}

TEST_F(AnimationStateTest, TimeScalesOfEntryAndStateMultiply) {
    TrackEntry* entry = state_.setAnimation(0, "tilt", false);
    entry->setTimeScale(0.5f);
    state_.setTimeScale(3);
    state_.update(1);
    // 1 s * 0.5 * 3 = 1.5 s, still within the 2 s of "tilt", so the entry is there to be read.
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 1.5f);

    // Standing still at its first pose: an unlooped entry never ends.
    entry->setTrackTime(0);
    entry->setTimeScale(0);
    state_.update(100);
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
}

TEST_F(AnimationStateTest, TrackTimeIsSettable) {
    TrackEntry* entry = state_.setAnimation(0, "once", false);
    entry->setTrackTime(0.75f);
    EXPECT_FLOAT_EQ(poseRotation(), 75);

    // Another entry picked up in step with this one.
    TrackEntry* partner = state_.setAnimation(1, "once", false);
    partner->setTrackTime(entry->getTrackTime());
    state_.update(0.1f);
    EXPECT_FLOAT_EQ(partner->getTrackTime(), entry->getTrackTime());

    // Setting a time past the end doesn't remove the entry by itself; the update does, even one of
    // zero length.
    entry->setTrackTime(5);
    state_.update(0);
    EXPECT_EQ(state_.getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheEntryAndDropsTheQueue) {
    state_.setAnimation(0, "once", false);
    state_.addAnimation(0, "loop", true, 0);
    TrackEntry* entry = state_.setAnimation(0, "tilt", true);
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_EQ(entry->getNext(), nullptr);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    state_.update(0);
    // The queued "loop" never became current, so its removal brings no event. No time passes in
    // update(0), which leaves the replacement as the cause of this one.
    EXPECT_EQ(events_, (std::vector<std::string>{"end once"}));
}

TEST_F(AnimationStateTest, ClearingEmptiesTracks) {
    state_.setAnimation(0, "loop", true);
    state_.setAnimation(2, "tilt", true);
    state_.clearTrack(2);
    EXPECT_EQ(state_.getCurrent(2), nullptr);
    EXPECT_NE(state_.getCurrent(0), nullptr);
    state_.clearTrack(9);  // never used: nothing to do
    state_.clearTracks();
    EXPECT_TRUE(state_.isEmpty());
    state_.update(0);
    // "tilt" comes first because its track was cleared first.
    EXPECT_EQ(events_, (std::vector<std::string>{"end tilt", "end loop"}));
}

TEST_F(AnimationStateTest, UnknownNamesAndBadTracksChangeNothing) {
    TrackEntry* entry = state_.setAnimation(0, "loop", true);
    LogCapture log;
    EXPECT_EQ(state_.setAnimation(0, "Missing", false), nullptr);
    EXPECT_EQ(state_.addAnimation(0, "Missing", false, 0), nullptr);
    EXPECT_TRUE(log.hasError("no animation named \"Missing\""));
    EXPECT_EQ(state_.getCurrent(0), entry);
    EXPECT_EQ(entry->getNext(), nullptr);

    EXPECT_EQ(state_.setAnimation(-1, "loop", true), nullptr);
    // kMaxTracks is the first index out of range, as tracks count from zero.
    EXPECT_EQ(state_.setAnimation(AnimationState::kMaxTracks, "loop", true), nullptr);
    EXPECT_TRUE(log.hasError("track -1 is outside"));
    EXPECT_EQ(state_.getCurrent(-1), nullptr);
    EXPECT_EQ(state_.getCurrent(AnimationState::kMaxTracks), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnes) {
    state_.setAnimation(0, "once", false)->setTrackTime(0.5f);
    state_.setAnimation(1, "tilt", true);
    // Track 0 alone would give 50 degrees. A result of 45 shows that the higher track replaces the
    // value and doesn't add to it.
    EXPECT_FLOAT_EQ(poseRotation(), 45);
}

TEST_F(AnimationStateTest, ListenerMayPlayTheNextAnimation) {
    state_.setListener([this](const TrackEvent& event) {
        // Calls back into the state while update() is still running, on the very track that is
        // ending. The new entry must survive the rest of that update.
        if (event.type == TrackEvent::Type::End) state_.setAnimation(event.trackIndex, "loop", true);
    });
    state_.setAnimation(0, "once", false);
    state_.update(2);
    ASSERT_NE(state_.getCurrent(0), nullptr);
    EXPECT_EQ(currentName(), "loop");
}

TEST_F(AnimationStateTest, RefusesToPoseASkeletonOfOtherData) {
    // Built from the same text but as a separate object: what counts is that the skeleton shares
    // the state's data object, not that the contents match.
    auto other = keep(SkeletonData::createFromText(kTrackSkeleton, kSmallAtlas));
    Skeleton stranger(other.get());
    state_.setAnimation(0, "tilt", true);
    LogCapture log;
    state_.apply(stranger);
    EXPECT_TRUE(log.hasError("made from other data"));
    EXPECT_FLOAT_EQ(stranger.getBones()[0].rotation, 0);
}

TEST_F(AnimationStateTest, AnEntryStartedAfterAnotherEndedStartsAfresh) {
    // Idle animations restart the moment they end; each start must be clean.
    TrackEntry* first = state_.setAnimation(0, "once", false);
    first->setTimeScale(2);
    state_.addAnimation(0, "tilt", false, 0);
    // At double speed 0.6 s plays 1.2 s of "once", past its end at 1 s.
    state_.update(0.6f);  // "once" done at double speed, "tilt" playing
    state_.update(2.5f);  // and "tilt" done too
    ASSERT_EQ(state_.getCurrent(0), nullptr);
    TrackEntry* again = state_.setAnimation(0, "loop", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAnimationName(), "loop");
    EXPECT_TRUE(again->getLoop());
    EXPECT_FLOAT_EQ(again->getTrackTime(), 0);
    // The first entry ran at 2, so a setting carried over from it would show here.
    EXPECT_FLOAT_EQ(again->getTimeScale(), 1);
    EXPECT_FLOAT_EQ(again->getDelay(), 0);
    EXPECT_EQ(again->getNext(), nullptr);
    events_.clear();
    // Exactly one pass of "loop", so one completion is due and nothing from the earlier entries.
    state_.update(0.5f);
    EXPECT_EQ(events_, (std::vector<std::string>{"complete loop"}));
}
