/*
 * Runs the actions of common/Action.h against a scene node and checks what they write, when they
 * end and what they refuse. The fixture's floats a and b are handed to the actions as getter and
 * setter lambdas, so each result is read straight from the fixture. An action passed to runAction
 * advances with the frames of step(), while one started with startWithTarget is stepped by hand
 * with exact time slices. ScriptedShaker replaces a random shaker with a known list of offsets,
 * which makes node positions predictable frame by frame. A LogCapture has to exist before the
 * calls whose assertion texts it should collect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/Action.h"
#include "common/HorizontalShaker.h"
#include "common/Shaker.h"
#include "engine/action/CallFuncActions.h"
#include "engine/action/Sequence.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// Plays a fixed list of offsets, one per update, and finishes on the last.
class ScriptedShaker : public Shaker {
public:
    // The result is autoreleased, so a test that reads plays or stops after frames have run keeps
    // the shaker in a RefPtr.
    static ScriptedShaker* create(std::vector<Point> offsets) {
        auto* shaker = new ScriptedShaker(std::move(offsets));
        shaker->autorelease();
        return shaker;
    }

    // Ignores the elapsed time: each call takes one offset, and the call that takes the last one
    // already returns true. With four offsets the fourth update both shows the last offset and
    // finishes. Further calls leave that offset in place.
    bool update(float) override {
        if (next_ < offsets_.size()) current_ = offsets_[next_++];
        return isFinished();
    }
    // Rewinds the script, so one shaker can be played again; the offset is zero until the next
    // update.
    void play() override {
        next_ = 0;
        current_ = Point::kZero;
        ++plays;
    }
    // Records the argument and nothing else. The script position is untouched, so isFinished()
    // still depends on next_ alone.
    void stop(bool immediately) override { stops.push_back(immediately); }
    bool isFinished() const override { return next_ >= offsets_.size(); }
    Point getDeltaPosition() const override { return current_; }
    // The copy receives the whole list but begins at its first offset, with its own empty
    // counters; progress is not carried over.
    Shaker* clone() const override { return create(offsets_); }

    int plays = 0;
    std::vector<bool> stops;

private:
    explicit ScriptedShaker(std::vector<Point> offsets) : offsets_(std::move(offsets)) {}
    std::vector<Point> offsets_;
    // Index of the offset the next update takes; equal to the list size once the script has
    // finished.
    std::size_t next_ = 0;
    Point current_;
};

class CustomActionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        node = SceneNode::create();
        // The Shake tests measure from this rest position: an offset of (3, 0) shows up as (103,
        // 100).
        node->setPosition(100, 100);
        scene()->addChild(node);
    }

    // These lambdas capture the fixture, not a value, so an action sees a and b as they are at the
    // moment of each call.
    FloatGetter getA() { return [this] { return a; }; }
    FloatSetter setA() { return [this](float v) { a = v; }; }
    FloatGetter getB() { return [this] { return b; }; }
    FloatSetter setB() { return [this](float v) { b = v; }; }

    SceneNode* node = nullptr;
    float a = 0;
    float b = 0;
};

const std::string kSourceLine = "jni/../../Classes/common/Action function:";

}  // namespace

TEST_F(CustomActionTest, FloatToReadsItsStartWhenItStarts) {
    FloatTo* action = FloatTo::create(getA(), setA(), 2, 20);
    ASSERT_NE(action, nullptr);
    a = 10;  // changed after the action was made
    node->runAction(action);
    // Sixty frames are one second of two, so a is 10 + (20 - 10) / 2 = 15. A start value read at
    // creation would have been 0 and given 10 here.
    step(60);
    EXPECT_NEAR(a, 15, 1e-3f);
    step(61);  // sixtieths add up to a hair under the duration
    EXPECT_EQ(a, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, FloatToReversesToItsRecordedStartOnceStarted) {
    LogCapture capture;
    RefPtr<FloatTo> action = FloatTo::create(getA(), setA(), 1, 50);  // kept past its end
    // Before its first start the action has no recorded start value to return to, so reverse()
    // gives null and reports an assertion.
    EXPECT_EQ(action->reverse(), nullptr);
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"reverse() not be supported in FloatTo!"}));
    EXPECT_TRUE(capture.has(kSourceLine + "reverse line:152"));

    a = 8;
    node->runAction(action.get());
    step(61);
    EXPECT_EQ(a, 50);
    // Still known after the action has ended.
    FloatTo* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getEndValue(), 8);
    EXPECT_EQ(back->getDuration(), 1);
    // The reversed action starts from the present 50 and heads for 8, so half its duration gives
    // 50 + (8 - 50) / 2 = 29.
    back->startWithTarget(node);
    back->step(0.5f);
    EXPECT_EQ(a, 29);
    back->step(0.5f);
    EXPECT_EQ(a, 8);

    FloatTo* copy = action->clone();
    EXPECT_EQ(copy->getEndValue(), 50);
    EXPECT_EQ(copy->reverse(), nullptr);  // a clone has not started
}

TEST_F(CustomActionTest, FloatByMovesByItsDeltaAndReversesItsSign) {
    FloatBy* action = FloatBy::create(getA(), setA(), 1, 5);
    // Unlike FloatTo, this can be reversed before it has started, since only the sign of the delta
    // changes.
    FloatBy* reversed = action->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getDelta(), -5);
    EXPECT_EQ(reversed->getDuration(), 1);
    EXPECT_EQ(action->clone()->getDelta(), 5);

    a = 3;
    action->startWithTarget(node);
    action->step(0.5f);
    EXPECT_EQ(a, 5.5f);
    action->step(0.5f);
    EXPECT_EQ(a, 8);
    reversed->startWithTarget(node);  // through the same getter and setter
    reversed->step(1);
    EXPECT_EQ(a, 3);
}

TEST_F(CustomActionTest, FloatActionsAndCallsNeedTheirFunctions) {
    LogCapture capture;
    EXPECT_EQ(FloatTo::create(FloatGetter(), setA(), 1, 2), nullptr);
    EXPECT_EQ(FloatBy::create(getA(), FloatSetter(), 1, 2), nullptr);
    EXPECT_EQ(CallFuncBool::create(BoolFunction(), true), nullptr);
    // Refused for its missing inner action; the callback is optional, as a later test creates a
    // TwinN without one.
    EXPECT_EQ(TwinN::create(nullptr, NodeFunction()), nullptr);
    EXPECT_EQ(Shake::create(nullptr), nullptr);
    EXPECT_EQ(capture.assertions().size(), 5u);
}

TEST_F(CustomActionTest, CallFuncBoolCallsOnceWithItsValueAndSoDoItsCopies) {
    std::vector<bool> calls;
    CallFuncBool* action = CallFuncBool::create([&](bool v) { calls.push_back(v); }, true);
    node->runAction(action);
    node->runAction(action->clone());
    // The reversed call passes the same true, not its negation. Three frames are run so that a
    // repeated call would show up as a fourth entry.
    node->runAction(action->reverse());
    step(3);
    EXPECT_EQ(calls, (std::vector<bool>{true, true, true}));
}

TEST_F(CustomActionTest, TwinNFollowsEveryUpdateAndEndsWithTheSequence) {
    std::vector<std::pair<SceneNode*, float>> follows;
    bool after = false;
    TwinN* twin = TwinN::create(FloatTo::create(getA(), setA(), 0.5f, 100),
                                [&](SceneNode* target) { follows.emplace_back(target, a); });
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getDuration(), 0.5f);
    node->runAction(Sequence::create(twin, CallFunc::create([&] { after = true; })));
    // Fifteen frames are a quarter of a second, half of the inner duration, hence one callback per
    // frame and a value near 50.
    step(15);
    ASSERT_EQ(follows.size(), 15u);
    EXPECT_EQ(follows[0].first, node);
    EXPECT_NEAR(follows[14].second, 50, 1e-3f);  // the callback sees the value just written
    EXPECT_FALSE(after);
    // Thirty-one frames in total, one more than half a second needs, because the summed frame
    // times may fall just short.
    step(16);
    EXPECT_EQ(a, 100);
    EXPECT_TRUE(after);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, TwinNOnItsOwnEndsByTimeAndCopiesItsInnerAction) {
    LogCapture capture;
    int follows = 0;
    RefPtr<TwinN> twin = TwinN::create(FloatBy::create(getA(), setA(), 0.25f, 4), [&](SceneNode*) { ++follows; });
    node->runAction(twin.get());
    step(20);
    EXPECT_EQ(a, 4);
    // A quarter of a second is fifteen frames; the five frames after the end must not call back
    // again.
    EXPECT_EQ(follows, 15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    node->runAction(twin->reverse());
    step(20);
    EXPECT_EQ(a, 0);
    // The inner FloatTo has never started and cannot be reversed, so the TwinN around it returns
    // null too. The single assertion comes from the inner action.
    EXPECT_EQ(TwinN::create(FloatTo::create(getA(), setA(), 1, 2), nullptr)->reverse(), nullptr);
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"reverse() not be supported in FloatTo!"}));
}

TEST_F(CustomActionTest, PairModesRunInTurnOrSideBySide) {
    struct Case {
        int mode;
        // Number of quarter-second steps. In turn, a takes 2 and b another 4, giving 6; side by
        // side, the shorter member ends after 2, when b is at 0.5, and the longer after 4.
        int stepsUntilDone;
        float bWhenDone;
    };
    // a: 0 → 1 in 0.5 s, b: 0 → 1 in 1 s, stepped a quarter second at a time.
    const std::vector<Case> cases = {
        {Pair::kOneAfterAnother, 6, 1},  // b starts when a ends and steps from the next frame
        {Pair::kUntilEitherDone, 2, 0.5f},
        {Pair::kUntilBothDone, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        a = b = 0;
        Pair* pair = Pair::create(FloatTo::create(getA(), setA(), 0.5f, 1), FloatTo::create(getB(), setB(), 1, 1),
                                  c.mode);
        ASSERT_NE(pair, nullptr);
        pair->startWithTarget(node);
        EXPECT_FALSE(pair->isDone());
        int steps = 0;
        // The limit of ten steps turns a pair that never finishes into a failed count instead of a
        // hanging test.
        while (!pair->isDone() && steps < 10) {
            pair->step(0.25f);
            ++steps;
        }
        pair->stop();
        EXPECT_EQ(steps, c.stepsUntilDone);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, c.bWhenDone);
    }
}

TEST_F(CustomActionTest, PairMembersThatEndAtOnceStillTakeEffect) {
    // Done at start, with the zero-length member's value written.
    Pair* eitherDone = Pair::create(FloatTo::create(getA(), setA(), 0, 7), FloatTo::create(getB(), setB(), 1, 1),
                                    Pair::kUntilEitherDone);
    eitherDone->startWithTarget(node);
    EXPECT_TRUE(eitherDone->isDone());
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 0);
    eitherDone->stop();

    int calls = 0;
    Pair* withCall = Pair::create(CallFunc::create([&] { ++calls; }), FloatTo::create(getB(), setB(), 0.5f, 2),
                                  Pair::kUntilBothDone);
    node->runAction(withCall);
    // Forty frames outlast the thirty that b needs, so the call made by the other member must not
    // be repeated while b is still running.
    step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, StoppingAPairStopsTheMemberThatIsRunning) {
    // A hundred equal offsets keep the shaker busy far beyond the six frames below, so the pair is
    // stopped while Shake is still running.
    RefPtr<ScriptedShaker> shaker = ScriptedShaker::create(std::vector<Point>(100, Point(4, -2)));
    Pair* pair = Pair::create(FloatTo::create(getA(), setA(), 0.05f, 1), Shake::create(shaker.get()),
                              Pair::kOneAfterAnother);
    node->runAction(pair);
    // The first member uses up about three frames; the rest run Shake, which puts the node at (100
    // + 4, 100 - 2).
    step(6);
    EXPECT_EQ(node->getPosition(), Point(104, 98));
    node->stopAction(pair);
    // Stopping the pair has to reach Shake, which takes its offset off the node and stops the
    // shaker immediately.
    EXPECT_EQ(node->getPosition(), Point(100, 100));
    EXPECT_EQ(shaker->stops, (std::vector<bool>{true}));
}

TEST_F(CustomActionTest, PairRefusesBadModesAndMissingActionsAndReversesInOppositeOrder) {
    LogCapture capture;
    EXPECT_EQ(Pair::create(FloatTo::create(getA(), setA(), 1, 1), FloatTo::create(getB(), setB(), 1, 1), 3),
              nullptr);
    // Compared before the next refused create, so the list holds the assertion for the bad mode
    // alone.
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"E8989098909"}));
    EXPECT_TRUE(capture.has(kSourceLine + "init line:392"));
    EXPECT_EQ(Pair::create(FloatTo::create(getA(), setA(), 1, 1), nullptr, 0), nullptr);

    Pair* pair = Pair::create(FloatBy::create(getA(), setA(), 0.5f, 1), FloatBy::create(getB(), setB(), 0.5f, 2),
                              Pair::kOneAfterAnother);
    Pair* reversed = pair->reverse();
    ASSERT_NE(reversed, nullptr);
    reversed->startWithTarget(node);
    // This step covers the whole of the first member, which after reversing is b: it reaches -2
    // while a has not moved yet.
    reversed->step(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, -2);
    reversed->step(0.5f);
    EXPECT_EQ(a, -1);
    EXPECT_TRUE(reversed->isDone());
    // One member that cannot be reversed, here a FloatTo that never started, makes the whole pair
    // return null.
    EXPECT_EQ(Pair::create(FloatTo::create(getA(), setA(), 1, 1), FloatBy::create(getB(), setB(), 1, 1), 0)->reverse(),
              nullptr);
}

TEST_F(CustomActionTest, ShakeOffsetsTheRestPositionAndPutsItBackWhenItEnds) {
    RefPtr<ScriptedShaker> shaker = ScriptedShaker::create({{3, 0}, {-2, 1}, {5, 5}, {4, 4}});
    node->runAction(Shake::create(shaker.get()));
    EXPECT_EQ(shaker->plays, 1);
    step();
    EXPECT_EQ(node->getPosition(), Point(103, 100));
    step();
    EXPECT_EQ(node->getPosition(), Point(98, 101));
    // Shake must remove only its own last offset: (98, 101) moves to (108, 101), less (-2, 1)
    // gives a rest position of (110, 100), and the next offset (5, 5) leads to (115, 105).
    node->setPosition(node->getPosition() + Point(10, 0));  // someone else's move stays
    step();
    EXPECT_EQ(node->getPosition(), Point(115, 105));
    // The shaker ends away from zero; the target still comes back to rest.
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(110, 100));
    // A shaker that runs out by itself is not told to stop; only stopping the action does that.
    EXPECT_TRUE(shaker->stops.empty());
}

TEST_F(CustomActionTest, ShakeStoppedMidwayLeavesTheTargetWhereItWas) {
    // A fixed seed makes the random legs repeat from run to run. The loop still asks only whether
    // the node moved, not where it was in a given frame.
    srand48(7);
    RefPtr<HorizontalShaker> shaker = HorizontalShaker::create(5, 1, -5, 1, 100);
    Shake* shake = Shake::create(shaker.get());
    node->runAction(shake);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        step();
        moved = moved || node->getPositionX() != 100;
    }
    EXPECT_TRUE(moved);
    node->stopAction(shake);
    // Adding and removing fractional offsets may leave a rounding error in x, so x is compared
    // with a tolerance; y was never shifted.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getPositionY(), 100);
    EXPECT_TRUE(shaker->isFinished());
}

TEST_F(CustomActionTest, ShakeClonesItsShakerAndHasNoReverse) {
    LogCapture capture;
    ScriptedShaker* shaker = ScriptedShaker::create({{1, 1}});
    Shake* shake = Shake::create(shaker);
    Shake* copy = shake->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shake);
    EXPECT_EQ(shake->reverse(), nullptr);
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"reverse() not be supported!"}));
    EXPECT_TRUE(capture.has(kSourceLine + "reverse line:201"));

    // The base Shaker cannot be cloned, so a Shake around it has no shaker to give its copy and
    // returns null.
    Shaker* plain = new Shaker();
    plain->autorelease();
    EXPECT_EQ(Shake::create(plain)->clone(), nullptr);
}
