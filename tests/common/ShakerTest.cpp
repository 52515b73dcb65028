/*
 * Tests the shakers without a scene or frame loop: each test calls update() with a time of its
 * choosing and reads the offset back. Factories and clone() return autoreleased objects, so
 * results pass through hold() to outlive the pool. Random shakers are seeded and checked against
 * bounds, while those created with a spread of zero move predictably and are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/CircularShaker.h"
#include "common/CompositeShaker.h"
#include "common/HorizontalShaker.h"
#include "common/VerticalShaker.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Keeps an autoreleased shaker alive for the test.
template <typename T>
RefPtr<T> hold(T* shaker) {
    // The reference must be taken before the pool is drained, or the drain would release the last
    // one and delete the shaker.
    RefPtr<T> held(shaker);
    AutoreleasePool::getInstance().drain();
    return held;
}

TEST(ShakerTest, TheBaseShakerIsFinishedStillAndCannotBeCopied) {
    auto* base = new Shaker();
    base->autorelease();
    RefPtr<Shaker> shaker = hold(base);
    shaker->play();
    EXPECT_TRUE(shaker->isFinished());
    EXPECT_TRUE(shaker->update(1));
    EXPECT_EQ(shaker->getDeltaPosition(), Point::kZero);
    LogCapture log;
    EXPECT_EQ(shaker->clone(), nullptr);
    EXPECT_TRUE(log.has("Assert failed: clone() not be supported!"));
    EXPECT_TRUE(log.has("jni/../../Classes/common/Shaker function:clone line:25"));
}

TEST(ShakerTest, AxisShakersSwingBetweenTheirTwoRangesAtTheirSpeed) {
    srand48(7);
    RefPtr<HorizontalShaker> horizontal = hold(HorizontalShaker::create(-5, 1, 5, 1, 120));
    RefPtr<VerticalShaker> vertical = hold(VerticalShaker::create(-5, 1, 5, 1, 120));
    float last = 0;
    int crossings = 0;
    // Ten seconds of frames at 2 units each. A leg between the ranges is about 10 units, or five
    // frames, so well over twenty crossings are expected.
    for (int i = 0; i < 600; ++i) {
        ASSERT_FALSE(horizontal->update(kFrame));
        vertical->update(kFrame);
        float x = horizontal->getDeltaPosition().x;
        ASSERT_EQ(horizontal->getDeltaPosition().y, 0);
        ASSERT_EQ(vertical->getDeltaPosition().x, 0);
        ASSERT_LE(std::fabs(x), 6.0001f);
        // A leg end may jump by what the frame left over; within a leg the speed holds.
        ASSERT_LE(std::fabs(x - last), 120 * kFrame * 2 + 0.001f) << i;
        // The test on last leaves out the departure from zero, which is not a crossing.
        if ((x < 0) != (last < 0) && last != 0) ++crossings;
        last = x;
    }
    EXPECT_GT(crossings, 20) << "it keeps crossing zero";
}

TEST(ShakerTest, ZeroLengthLegsEndAtOnceWithoutLosingTheValue) {
    // Such a leg has neither length nor duration, so a progress taken as elapsed over duration
    // would be 0 / 0. Comparing the offset with zero also catches a NaN.
    RefPtr<HorizontalShaker> still = hold(HorizontalShaker::create(0, 0, 0, 0, 10));
    RefPtr<CircularShaker> dot = hold(CircularShaker::create(0, 0, 10));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(still->update(kFrame));
        EXPECT_FALSE(dot->update(kFrame));
    }
    EXPECT_EQ(still->getDeltaPosition(), Point::kZero);
    EXPECT_EQ(dot->getDeltaPosition(), Point::kZero);
}

TEST(ShakerTest, StoppingNowKeepsTheOffsetStoppingGentlyEndsAtZero) {
    srand48(11);
    RefPtr<CircularShaker> now = hold(CircularShaker::create(5, 6, 300));
    RefPtr<CircularShaker> gently = hold(CircularShaker::create(5, 6, 300));
    // Seven updates cover 1.5 units each, 10.5 in all: past the first leg of 5 to 6 units and
    // partway through the next, where the offset is not zero.
    for (int i = 0; i < 7; ++i) {
        now->update(0.005f);
        gently->update(0.005f);
    }
    Point where = now->getDeltaPosition();
    ASSERT_NE(where, Point::kZero);
    now->stop(true);
    EXPECT_TRUE(now->isFinished());
    EXPECT_EQ(now->getDeltaPosition(), where);
    EXPECT_TRUE(now->update(kFrame));

    ASSERT_NE(gently->getDeltaPosition(), Point::kZero);
    gently->stop(false);
    gently->stop(true);  // already stopping: nothing
    EXPECT_FALSE(gently->isFinished());
    // A leg across the ring is at most 12 units, or 8 updates of 1.5, which fits under the limit
    // of 12 checked below.
    int frames = 0;
    while (!gently->update(0.005f) && frames < 100) ++frames;
    EXPECT_LT(frames, 12) << "only the current leg is played out";
    EXPECT_EQ(gently->getDeltaPosition(), Point::kZero);

    gently->play();
    EXPECT_FALSE(gently->isFinished());
    gently->stop(false);
    EXPECT_TRUE(gently->isFinished()) << "stopped at zero, it finishes at once";
}

TEST(ShakerTest, TheCircularShakerJumpsBetweenPointsOnItsRingAndBackAcrossIt) {
    srand48(3);
    RefPtr<CircularShaker> shaker = hold(CircularShaker::create(5, 6, 300));
    Point previous;
    for (int i = 0; i < 100; ++i) {
        shaker->update(1);  // each step ends a leg: the offset is its end point
        Point offset = shaker->getDeltaPosition();
        ASSERT_GE(offset.length(), 4.999f) << i;
        ASSERT_LE(offset.length(), 6.001f) << i;
        // A dot product of zero or less means at least a quarter turn: from (5, 0) the next end
        // may be (0, 5) or (-5, 0), but not (4, 3).
        ASSERT_LE(offset.dot(previous), 0.001f) << "within a quarter turn of straight back, " << i;
        previous = offset;
    }
}

TEST(ShakerTest, ACompositeStepsEveryMemberAndAddsTheirOffsets) {
    RefPtr<HorizontalShaker> playing = hold(HorizontalShaker::create(3, 0, 3, 0, 60));
    RefPtr<VerticalShaker> stopped = hold(VerticalShaker::create(2, 0, 2, 0, 60));
    for (int i = 0; i < 6; ++i) stopped->update(kFrame);
    // Stopped at once, this member is finished but keeps its offset, which the composite must
    // still add while the other member plays.
    stopped->stop(true);
    // The nullptr ends the list of members, so create(nullptr) further down makes an empty
    // composite.
    RefPtr<CompositeShaker> both = hold(CompositeShaker::create(playing.get(), stopped.get(), nullptr));
    EXPECT_FALSE(both->isFinished());
    EXPECT_FALSE(both->update(kFrame));
    EXPECT_EQ(both->getDeltaPosition(), playing->getDeltaPosition() + stopped->getDeltaPosition());
    EXPECT_FLOAT_EQ(playing->getDeltaPosition().x, 1.0f) << "updated through the composite";

    RefPtr<Shaker> copy = hold(both->clone());
    EXPECT_FALSE(copy->isFinished());
    both->stop(true);
    EXPECT_TRUE(both->isFinished());
    EXPECT_TRUE(both->update(kFrame));

    RefPtr<CompositeShaker> empty = hold(CompositeShaker::create(nullptr));
    EXPECT_TRUE(empty->isFinished());
    EXPECT_EQ(empty->getDeltaPosition(), Point::kZero);
}

TEST(ShakerTest, ClonesShakeLikeTheirOriginals) {
    // With no spread nothing is random, so the original and its copy must agree exactly after
    // equal updates. Three frames at 1 unit each give 3, short of the first leg's end at 4.
    RefPtr<HorizontalShaker> horizontal = hold(HorizontalShaker::create(4, 0, 4, 0, 60));
    RefPtr<Shaker> copy = hold(horizontal->clone());
    ASSERT_NE(dynamic_cast<HorizontalShaker*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<VerticalShaker*>(copy.get()), nullptr);
    RefPtr<VerticalShaker> vertical = hold(VerticalShaker::create(4, 0, 4, 0, 60));
    RefPtr<Shaker> verticalCopy = hold(vertical->clone());
    ASSERT_NE(dynamic_cast<VerticalShaker*>(verticalCopy.get()), nullptr);
    for (int i = 0; i < 3; ++i) {
        horizontal->update(kFrame);
        copy->update(kFrame);
        verticalCopy->update(kFrame);
    }
    EXPECT_EQ(copy->getDeltaPosition(), horizontal->getDeltaPosition());
    EXPECT_FLOAT_EQ(verticalCopy->getDeltaPosition().y, 3.0f);
}

}  // namespace
