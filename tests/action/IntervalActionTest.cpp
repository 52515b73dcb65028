/*
 * Checks single timed actions: where they end, what they do on the way, how easing curves bend
 * them and how they drive a progress timer. Most tests put a node in the scene, run an action and
 * step the time, comparing exactly at the end and with float tolerance in between. The easing
 * table is different: it starts and updates the action by hand, so the progress value is given
 * directly instead of following from frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class IntervalActionTest : public EngineFixture {
protected:
    SceneNode* addNode() {
        SceneNode* node = SceneNode::create();
        scene()->addChild(node);
        return node;
    }
};

// The check is kept beside the factory because each action ends in a different property.
struct EndCase {
    std::string name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(const SceneNode&)> expectEnd;
};

// Ends are compared with exact equality, so the final update must land on the target itself and
// not on a sum of rounded steps.
TEST_F(IntervalActionTest, EndsExactlyOnItsTarget) {
    // Expected ends of the relative moves are computed from this in the same float arithmetic,
    // which makes exact comparison possible.
    const Point start(0.7f, 0.2f);
    const EndCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Point(0.1f, 0.3f)); },
         [](const SceneNode& n) { EXPECT_EQ(n.getPosition(), Point(0.1f, 0.3f)); }},
        {"MoveBy", [] { return MoveBy::create(1, Point(0.1f, 0.3f)); },
         [&](const SceneNode& n) { EXPECT_EQ(n.getPosition(), start + Point(0.1f, 0.3f)); }},
        {"JumpTo", [] { return JumpTo::create(1, Point(0.1f, 0.3f), 40, 3); },
         [](const SceneNode& n) { EXPECT_EQ(n.getPosition(), Point(0.1f, 0.3f)); }},
        {"JumpBy", [] { return JumpBy::create(1, Point(10, -5), 40, 2); },
         [&](const SceneNode& n) { EXPECT_EQ(n.getPosition(), start + Point(10, -5)); }},
        {"ScaleTo", [] { return ScaleTo::create(1, 0.3f, 0.7f); },
         [](const SceneNode& n) {
             EXPECT_EQ(n.getScaleX(), 0.3f);
             EXPECT_EQ(n.getScaleY(), 0.7f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(1, 3); }, [](const SceneNode& n) { EXPECT_EQ(n.getScale(), 4.5f); }},
        {"RotateTo", [] { return RotateTo::create(1, 10); },
         [](const SceneNode& n) { EXPECT_EQ(n.getRotation(), 10); }},
        {"RotateBy", [] { return RotateBy::create(1, -725); },
         [](const SceneNode& n) { EXPECT_EQ(n.getRotation(), -375); }},
        {"FadeTo", [] { return FadeTo::create(1, 77); }, [](const SceneNode& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"FadeIn", [] { return FadeIn::create(1); }, [](const SceneNode& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(1); }, [](const SceneNode& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(1, Color3B(200, 100, 0)); },
         [](const SceneNode& n) { EXPECT_EQ(n.getColor(), Color3B(200, 100, 0)); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneNode* node = addNode();
        // Starting values differ from the defaults so relative and absolute actions can be told
        // apart: ScaleBy 3 gives 1.5 * 3 = 4.5, and RotateBy -725 gives 350 - 725 = -375, not
        // wrapped into a single turn. RotateTo must end at 10, not at the equivalent 370.
        node->setPosition(start);
        node->setScale(1.5f);
        node->setRotation(350);
        node->setOpacity(40);
        node->setColor(Color3B(10, 20, 30));
        node->runAction(c.make());
        step(11, 0.1f);  // ten steps of 0.1 add up to a hair under one second
        c.expectEnd(*node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionTest, ProgressFollowsTimeAndStopsAtTheEnd) {
    SceneNode* node = addNode();
    node->runAction(MoveBy::create(1, Point(100, 0)));
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    step(1, 5.0f);  // a long frame does not carry it past the end
    EXPECT_EQ(node->getPositionX(), 100);

    SceneNode* instant = addNode();
    // A zero duration must not divide by zero or wait: the whole move is done in the first step.
    instant->runAction(MoveBy::create(0, Point(10, 0)));
    step();
    EXPECT_EQ(instant->getPositionX(), 10);
    EXPECT_EQ(instant->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, RotateToTurnsTheShortWayRound) {
    SceneNode* node = addNode();
    node->setRotation(350);
    node->runAction(RotateTo::create(1, 10));
    step(1, 0.5f);
    // The short way is +20 degrees, so halfway lies at 360; the long way, -340, would be at 180.
    // The remainder accepts 0 and 360 alike.
    EXPECT_FLOAT_EQ(std::remainder(node->getRotation(), 360.0f), 0);
}

TEST_F(IntervalActionTest, JumpHopsOnTheWay) {
    SceneNode* node = addNode();
    // Two hops in one second take 0.5 s each: a quarter second is the peak of the first, half a
    // second the landing between them. The x movement stays even throughout.
    node->runAction(JumpBy::create(1, Point(100, 0), 50, 2));
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);  // top of the first hop
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
}

// Simultaneous moves must each add their own share to the position; if each wrote an absolute
// position, the last one would win.
TEST_F(IntervalActionTest, MovesOnOneNodeAddUp) {
    SceneNode* sideways = addNode();
    sideways->runAction(MoveBy::create(1, Point(100, 0)));
    sideways->runAction(MoveBy::create(1, Point(0, 50)));

    // Sent 70 points further half-way down, it ends 70 below the first target.
    SceneNode* falling = addNode();
    falling->setPosition(0, 200);
    falling->runAction(MoveTo::create(1, Point(0, 0)));
    step(4, 0.125f);
    ASSERT_FLOAT_EQ(falling->getPositionY(), 100);
    // From 100 to 30 is a change of -70. The first move still has -100 to go, so the node ends at
    // 100 - 100 - 70 = -70.
    falling->runAction(MoveTo::create(0.5f, Point(0, 30)));

    step(8, 0.125f);
    EXPECT_EQ(sideways->getPosition(), Point(100, 50));
    EXPECT_FLOAT_EQ(falling->getPositionY(), -70);
}

TEST_F(IntervalActionTest, BlinkTogglesAndRestoresTheVisibility) {
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        SceneNode* node = addNode();
        node->setVisible(visible);
        node->runAction(Blink::create(1, 2));
        std::string seen;
        // Each blink lasts four frames: hidden through the first half, up to and including 0.25 s,
        // then visible until the next one begins at 0.5 s. Seven frames stop just short of the
        // end.
        for (int i = 0; i < 7; ++i) {
            step(1, 0.125f);
            seen += node->isVisible() ? 'V' : '-';
        }
        // The pattern is the same for both starting states; only the restored value after the
        // eighth frame differs.
        EXPECT_EQ(seen, "--V---V");
        step(1, 0.125f);
        EXPECT_EQ(node->isVisible(), visible);
    }

    // In a sequence the blink is over, visibility restored, before the next step.
    SceneNode* inSequence = addNode();
    bool visibleAfter = false;
    inSequence->runAction(Sequence::create(
        Blink::create(0.5f, 2), CallFuncN::create([&](SceneNode* n) { visibleAfter = n->isVisible(); })));
    step(4, 0.125f);
    EXPECT_TRUE(visibleAfter);

    SceneNode* stopped = addNode();
    stopped->runAction(Blink::create(1, 2))->setTag(3);
    step(1, 0.125f);
    // Makes sure the node is hidden when the blink is stopped, or the check after the stop would
    // prove nothing.
    ASSERT_FALSE(stopped->isVisible());
    stopped->stopActionByTag(3);
    EXPECT_TRUE(stopped->isVisible());
}

// One point on a curve: the wrapped move is 100 points long, so the expected x is the eased
// progress in percent.
struct EaseCase {
    std::string name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float progress;
    float expectedX;
};

TEST_F(IntervalActionTest, EaseCurvesBendTheProgress) {
    // With rate 2 and progress 0.5, easing in gives 0.5 squared, 25, and easing out its square
    // root, 70.71. In-out squares each half: at 0.25 it is 0.5 * 0.5 squared, 12.5. The reversed
    // case moves by -100 and gives 1 - 0.5 squared, so -75.
    const EaseCase cases[] = {
        {"in 0", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0, 0},
        {"in 0.5", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 25},
        {"in 1", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 1, 100},
        {"out 0.5", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 70.710678f},
        {"out 1", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 1, 100},
        {"in-out 0.25", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 12.5f},
        {"in-out 0.5", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5f, 50},
        {"in-out 0.75", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.75f, 87.5f},
        {"bounce 0.2", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.2f, 30.25f},
        {"bounce 0.5", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 76.5625f},
        {"bounce 1", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 1, 100},
        // Reversed, the curve runs backwards in time: it starts fast.
        {"in reversed 0.5", [](ActionInterval* a) { return EaseIn::create(a, 2)->reverse(); }, 0.5f, -75},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This node stays outside the scene, as no frames are stepped for it.
        SceneNode* node = SceneNode::create();
        ActionInterval* eased = c.wrap(MoveBy::create(1, Point(100, 0)));
        ASSERT_NE(eased, nullptr);
        // The start must come before the update, since the move needs its target and starting
        // position; the stop below closes the pair.
        eased->startWithTarget(node);
        eased->update(c.progress);
        EXPECT_NEAR(node->getPositionX(), c.expectedX, 1e-4);
        eased->stop();
    }
}

// The last progress passes through the bounce formula, whose rounding must not leave the node a
// hair off the target.
TEST_F(IntervalActionTest, EasedMoveLandsExactly) {
    SceneNode* node = addNode();
    node->setPosition(0.3f, 0.9f);
    node->runAction(EaseBounceOut::create(MoveTo::create(0.5f, Point(35.1f, 175.7f))));
    step(40);
    EXPECT_EQ(node->getPosition(), Point(35.1f, 175.7f));
}

TEST_F(IntervalActionTest, ProgressActionsDriveAProgressTimer) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    ASSERT_NE(timer, nullptr);
    scene()->addChild(timer);
    timer->runAction(ProgressFromTo::create(1, 20, 80));
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    // The limit of 100 applies to the value reached, not to the target: after 0.1 s it is 80 + 0.1
    // * 70 = 87, where a target cut to 100 would give 82.
    timer->runAction(ProgressTo::create(1, 150));
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 87);  // from 80 towards 150
    step(1, 1.0f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);

    // Capturing starts before the action runs, as the error arises from the kind of node it is run
    // on, not from its arguments.
    LogCapture log;
    SceneNode* plain = addNode();
    plain->runAction(ProgressTo::create(1, 50));
    step(2, 0.6f);
    EXPECT_TRUE(log.hasError("no ProgressTimer"));
}

}  // namespace
