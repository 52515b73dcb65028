/*
 * Checks the two ways of deriving one action from another, reversing and cloning, and the refusal
 * of invalid arguments. Tables of named factories build a fresh action for each case, which is
 * then either run on scene nodes and compared by the nodes' state, or examined directly for its
 * type, a null result or a log line. Every table loop names its case in the trace, so a failure
 * tells which action caused it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class CloneReverseTest : public EngineFixture {
protected:
    SceneNode* addNode() {
        SceneNode* node = SceneNode::create();
        scene()->addChild(node);
        return node;
    }
};

// A factory rather than a finished action, so that each case is built inside its own loop pass,
// after any log capture has begun.
struct MakeCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
};

// Runs each action and its reverse back to back on one node, which must end as it began. For the
// Sequence case the reverse has to undo the scaling first and then the move.
TEST_F(CloneReverseTest, ReverseUndoesTheAction) {
    const MakeCase cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Point(30, -20)); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Point(30, 0), 15, 2); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 4); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 90); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(0.25f, Point(8, 0)), ScaleBy::create(0.25f, 2)); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.5f, Point(0, 8)), RotateBy::create(0.25f, 45)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.125f, Point(4, 4)), 3); }},
        {"EaseInOut", [] { return EaseInOut::create(MoveBy::create(0.5f, Point(-16, 4)), 3); }},
    };
    for (const MakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* node = addNode();
        // A start away from the origin exposes a reverse that returns to (0, 0) instead of to
        // where the node was.
        node->setPosition(5, 6);
        FiniteTimeAction* forward = c.make();
        // Taken before the forward action has run, so the reverse cannot depend on a start
        // position recorded on the node.
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr);
        node->runAction(Sequence::create(forward, backward));
        // 1.25 s in all; the longest pair takes 0.5 s each way.
        step(20, 0.0625f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Positions are sums of rounded float steps, so a small tolerance is allowed.
        EXPECT_NEAR(node->getPositionX(), 5, 1e-4);
        EXPECT_NEAR(node->getPositionY(), 6, 1e-4);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1);
        EXPECT_FLOAT_EQ(node->getScaleY(), 1);
        EXPECT_FLOAT_EQ(node->getRotation(), 0);
    }
}

// These pairs have no amount to negate, so the reverse is an object of the opposite class; the
// duration carries over.
TEST_F(CloneReverseTest, ReversesOfOppositesAreTheOtherKind) {
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    EXPECT_EQ(FadeIn::create(1.5f)->reverse()->getDuration(), 1.5f);
}

TEST_F(CloneReverseTest, ReversedSequenceRunsItsStepsBackwards) {
    std::vector<std::string> calls;
    // The captured list must outlive the actions; it does, as the steps below run within this
    // test.
    auto call = [&](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    Sequence* forward = Sequence::create({call("first"), DelayTime::create(0.25f), call("last")});
    addNode()->runAction(forward->reverse());
    // The reversed order is last, delay, first: "last" is due at once and "first" after 0.25 s,
    // which is the second frame.
    step(1, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
    step(1, 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "first"}));
}

// A container can be reversed only if its contents can: the Sequence fails through its MoveTo,
// even though its MoveBy is reversible, and EaseIn fails through the action it wraps.
TEST_F(CloneReverseTest, ActionsWithoutAReverseGiveNullAndSaySo) {
    const MakeCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Point(1, 1)); }},
        {"JumpTo", [] { return JumpTo::create(1, Point(1, 1), 5, 1); }},
        {"ScaleTo", [] { return ScaleTo::create(1, 2); }},
        {"RotateTo", [] { return RotateTo::create(1, 90); }},
        {"FadeTo", [] { return FadeTo::create(1, 9); }},
        {"TintTo", [] { return TintTo::create(1, Color3B::kRed); }},
        {"Place", [] { return Place::create(Point(1, 1)); }},
        {"RemoveSelf", [] { return RemoveSelf::create(); }},
        {"ProgressTo", [] { return ProgressTo::create(1, 50); }},
        {"Sequence", [] { return Sequence::create(MoveBy::create(1, Point(1, 0)), MoveTo::create(1, Point(0, 0))); }},
        {"EaseIn", [] { return EaseIn::create(MoveTo::create(1, Point(1, 0)), 2); }},
    };
    for (const MakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->reverse(), nullptr);
        EXPECT_TRUE(log.hasError("has no reverse"));
    }
}

TEST_F(CloneReverseTest, CloneStartsAfreshOnItsOwnTarget) {
    int calls = 0;
    SceneNode* first = addNode();
    Sequence* original =
        Sequence::create(EaseOut::create(MoveBy::create(0.5f, Point(20, 0)), 2), CallFunc::create([&] { ++calls; }));
    first->runAction(original);
    // Leaves the original half done before it is cloned, to show that elapsed time and target are
    // not carried over.
    step(1, 0.25f);

    SceneNode* second = addNode();
    second->setPosition(100, 0);
    second->runAction(original->clone());
    // The clone travels the full 20 points from its own start, 100 to 120, while the original
    // finishes at 20. Both calls raise the same counter, hence 2.
    step(4, 0.25f);
    EXPECT_EQ(first->getPositionX(), 20);
    EXPECT_EQ(second->getPositionX(), 120);
    EXPECT_EQ(calls, 2);
}

// Runs an action and its clone in step on two fresh nodes. An argument lost in cloning shows up as
// a difference in one of the compared properties.
TEST_F(CloneReverseTest, CloneIsMadeFromTheSameArguments) {
    const MakeCase cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Point(30, -20)); }},
        {"MoveTo", [] { return MoveTo::create(0.5f, Point(30, -20)); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Point(30, 0), 15, 3); }},
        {"JumpTo", [] { return JumpTo::create(0.5f, Point(30, 0), 15, 3); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 4); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2, 4); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 90); }},
        {"RotateTo", [] { return RotateTo::create(0.5f, 270); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 40); }},
        {"TintTo", [] { return TintTo::create(0.5f, Color3B(10, 200, 30)); }},
        {"Blink", [] { return Blink::create(0.5f, 3); }},
    };
    for (const MakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* original = addNode();
        SceneNode* copy = addNode();
        FiniteTimeAction* action = c.make();
        original->runAction(action);
        copy->runAction(action->clone());
        for (int i = 0; i < 3; ++i) {
            // The frames fall at 0.1875, 0.375 and 0.5625 s: two inside the half-second action and
            // one past its end.
            step(1, 0.1875f);
            // Exact comparison is fair here, since both nodes start alike and receive the same
            // time steps.
            EXPECT_EQ(copy->getPosition(), original->getPosition());
            EXPECT_EQ(copy->getScaleX(), original->getScaleX());
            EXPECT_EQ(copy->getScaleY(), original->getScaleY());
            EXPECT_EQ(copy->getRotation(), original->getRotation());
            EXPECT_EQ(copy->getOpacity(), original->getOpacity());
            EXPECT_EQ(copy->getColor(), original->getColor());
            EXPECT_EQ(copy->isVisible(), original->isVisible());
        }
    }
}

TEST_F(CloneReverseTest, InvalidArgumentsGiveNullAndALog) {
    // The factories return the common base EngineObject because the transition is a scene, not an
    // action.
    const std::vector<std::pair<std::string, std::function<EngineObject*()>>> cases = {
        {"Sequence with a null", [] { return Sequence::create(MoveBy::create(1, Point(1, 0)), nullptr); }},
        {"Spawn with a null", [] { return Spawn::create({nullptr}); }},
        {"Repeat of null", [] { return Repeat::create(nullptr, 2); }},
        {"Repeat zero times", [] { return Repeat::create(DelayTime::create(1), 0); }},
        {"RepeatForever of null", [] { return RepeatForever::create(nullptr); }},
        {"Blink zero times", [] { return Blink::create(1, 0); }},
        {"ease rate 0", [] { return EaseIn::create(DelayTime::create(1), 0); }},
        {"ease of null", [] { return EaseBounceOut::create(nullptr); }},
        {"empty call", [] { return CallFunc::create(nullptr); }},
        {"negative jumps", [] { return JumpBy::create(1, Point(1, 1), 5, -1); }},
        {"transition without a scene", [] { return TransitionFade::create(1, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        LogCapture log;
        EXPECT_EQ(c.second(), nullptr);
        // Any log line will do; the wording is left open.
        EXPECT_FALSE(log.lines.empty());
    }
}

}  // namespace
