/*
 * Checks how actions combine: in sequence, side by side, repeated, and when stopped, paused or
 * removed midway. Each test attaches nodes to the fixture's scene, starts actions on them and then
 * advances time by hand in fixed frames. Calls placed among the actions write to a shared journal
 * together with the frame number, so both order and moment can be compared. Frame numbers are
 * right only when time is advanced through the counting helper; tests that look at positions alone
 * step directly. Most frame lengths are binary fractions, so their sums are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "support/EngineFixture.h"

namespace {

class ActionCompositionTest : public EngineFixture {
protected:
    SceneNode* addNode() {
        SceneNode* node = SceneNode::create();
        scene()->addChild(node);
        return node;
    }
    // A call that writes `name` and the frame it ran in.
    CallFunc* record(const std::string& name) {
        // The name is copied into the call, but the frame is read when the call runs, not when the
        // action is made.
        return CallFunc::create([this, name] { journal.push_back(name + "@" + std::to_string(frame)); });
    }
    void stepCounted(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so calls in the first frame are journalled as @1.
            ++frame;
            step(1, dt);
        }
    }

    std::vector<std::string> journal;
    int frame = 0;
};

using Journal = std::vector<std::string>;

TEST_F(ActionCompositionTest, SequenceRunsEachInstantOnceAtItsMoment) {
    SceneNode* node = addNode();
    node->runAction(Sequence::create(
        {record("a"), DelayTime::create(0.5f), record("b"), DelayTime::create(0.5f), record("c")}));
    // Four frames of 0.125 s make each 0.5 s delay, hence b in frame 4 and c in frame 8. The four
    // spare frames would show a call that ran twice.
    stepCounted(12, 0.125f);
    EXPECT_EQ(journal, (Journal{"a@1", "b@4", "c@8"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionCompositionTest, SequenceOfZeroLengthItemsRunsInOrderInOneFrame) {
    SceneNode* node = addNode();
    node->runAction(Sequence::create({record("a"), Hide::create(),
                                      CallFuncN::create([this](SceneNode* n) {
                                          // Reads the flag between Hide and Show, proving that
                                          // Hide took effect before the next item ran, although
                                          // all five share one frame.
                                          journal.push_back(n->isVisible() ? "shown" : "hidden");
                                      }),
                                      Show::create(), record("b")}));
    stepCounted(3, 0.125f);
    EXPECT_EQ(journal, (Journal{"a@1", "hidden", "b@1"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionCompositionTest, EachStepStartsWhereThePreviousLeftTheNode) {
    SceneNode* node = addNode();
    // The second move must take its start when its turn comes: x stays 10 while y goes from 0
    // through 2.5 to 5.
    node->runAction(Sequence::create(MoveTo::create(0.25f, Point(10, 0)), MoveBy::create(0.25f, Point(0, 5))));
    step(1, 0.25f);
    EXPECT_EQ(node->getPosition(), Point(10, 0));
    step(1, 0.125f);
    EXPECT_EQ(node->getPosition(), Point(10, 2.5f));
    step(1, 0.125f);
    EXPECT_EQ(node->getPosition(), Point(10, 5));
}

TEST_F(ActionCompositionTest, SpawnRunsSideBySideForTheLongestDuration) {
    SceneNode* node = addNode();
    Spawn* spawn = Spawn::create({MoveBy::create(1, Point(100, 0)), FadeOut::create(2), record("call")});
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getDuration(), 2);
    node->runAction(spawn);
    // One second in, the move is complete while the two-second fade is halfway: 255 / 2 is 127.5,
    // expected as 128.
    stepCounted(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getOpacity(), 128);
    stepCounted(5, 0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(journal, (Journal{"call@1"}));
}

TEST_F(ActionCompositionTest, RepeatRunsTheGivenNumberOfTimes) {
    SceneNode* caller = addNode();
    // Each run lasts two frames. The second begins in frame 2, where the first ends, and the third
    // in frame 4.
    caller->runAction(Repeat::create(Sequence::create(record("run"), DelayTime::create(0.25f)), 3));
    SceneNode* mover = addNode();
    mover->runAction(Repeat::create(MoveBy::create(0.5f, Point(10, 0)), 4));
    SceneNode* instant = addNode();
    // Zero-length runs use up no time, so all five have to happen within the first frame.
    instant->runAction(Repeat::create(CallFunc::create([this] { journal.push_back("instant"); }), 5));

    stepCounted(1, 0.125f);
    EXPECT_EQ(journal, (Journal{"run@1", "instant", "instant", "instant", "instant", "instant"}));
    journal.clear();
    // With the first frame this makes 2.5 s, enough for the mover's four runs of 0.5 s, 10 points
    // each.
    stepCounted(19, 0.125f);
    EXPECT_EQ(journal, (Journal{"run@2", "run@4"}));
    EXPECT_EQ(mover->getPositionX(), 40);
}

TEST_F(ActionCompositionTest, RepeatForeverKeepsItsRhythm) {
    SceneNode* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] {
        ++calls;
    }))));
    // Frames of 0.1 s overshoot each 0.25 s run; the overshoot must count
    // towards the next run, or the calls would come every 0.3 s.
    step(27, 0.1f);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionCompositionTest, RemoveSelfTakesTheNodeOutAndEndsItsActions) {
    // The reference keeps the node alive after it leaves the scene, so that its state can still be
    // read below.
    RefPtr<SceneNode> kept(addNode());
    kept->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), record("after")}));
    kept->runAction(MoveBy::create(5, Point(100, 0)));
    // Nobody holds this one: it must go cleanly.
    addNode()->runAction(Sequence::create(DelayTime::create(0.125f), RemoveSelf::create()));

    // The removal falls in frame 2. The later frames show that neither the rest of the sequence
    // nor the separate five-second move goes on.
    stepCounted(4, 0.125f);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionCompositionTest, StopByTagStopsOnlyThatAction) {
    SceneNode* node = addNode();
    node->runAction(MoveBy::create(1, Point(100, 0)))->setTag(7);
    node->runAction(MoveBy::create(1, Point(0, 100)));
    step(1, 0.5f);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // Longer than the half second left: the untagged move finishes at 100, while the stopped one
    // stays at its halfway 50.
    step(1, 1.0f);
    EXPECT_EQ(node->getPosition(), Point(50, 100));
}

TEST_F(ActionCompositionTest, PausedTargetHoldsItsActionsAndPendingCalls) {
    SceneNode* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(1, Point(100, 0)), record("end")));
    stepCounted(1, 0.5f);
    node->pause();
    // Five seconds pass for the scene but none for the paused node. The frame counter still runs,
    // so the call is due in frame 1 + 10 + 1 = 12.
    stepCounted(10, 0.5f);
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_TRUE(journal.empty());
    node->resume();
    stepCounted(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(journal, (Journal{"end@12"}));
}

TEST_F(ActionCompositionTest, CallThatStopsTheTargetsActionsEndsThemThere) {
    auto stopAll = [] { return CallFuncN::create([](SceneNode* n) { n->stopAllActions(); }); };
    SceneNode* node = addNode();
    node->runAction(Sequence::create({stopAll(), record("never"), MoveBy::create(1, Point(10, 0))}));
    SceneNode* repeated = addNode();
    // The stop comes from inside the first run and must end the enclosing Repeat as well: x stays
    // at 10, where three runs would reach 30.
    repeated->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, Point(10, 0)), stopAll()), 3));
    stepCounted(6, 0.25f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(repeated->getPositionX(), 10);
}

}  // namespace
