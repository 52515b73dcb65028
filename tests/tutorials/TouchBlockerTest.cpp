/*
 * Checks which touches a blocker passes to its callbacks, which it drops and which it lets through
 * to the nodes under it. Two shapes steer it: one decides where a touch may begin, the other how
 * far it may move before it is ended. Two logs tell the outcomes apart: one fills from the
 * blocker's callbacks, the other from a listener below that claims whatever reaches it. A touch
 * missing from both was claimed by the blocker and dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "support/EngineFixture.h"
#include "tutorials/RectangleShape.h"
#include "tutorials/TouchBlocker.h"
#include "tutorials/TutorialFixture.h"

namespace {
using Events = std::vector<std::string>;

// A blocker that lets touches begin in (0,0)-(100,100) and move in
// (0,0)-(200,100), over a node that claims every touch it is offered.
struct TouchBlockerTest : EngineFixture {
    Events received;
    Events below;
    TouchBlocker* blocker = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        SceneNode* under = SceneNode::create();
        scene()->addChild(under);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch*, InputEvent*) {
            below.push_back("began");
            return true;
        };
        listener->onTouchEnded = [this](Touch*, InputEvent*) { below.push_back("ended"); };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, under);

        blocker = TouchBlocker::create(
            RectangleShape::create(0, 0, 100, 100), RectangleShape::create(0, 0, 200, 100),
            [this](Touch* touch, InputEvent*) {
                received.push_back(name("began", touch));
                return true;
            },
            [this](Touch* touch, InputEvent*) { received.push_back(name("moved", touch)); },
            [this](Touch* touch, InputEvent*) { received.push_back(name("ended", touch)); },
            [this](Touch* touch, InputEvent*) { received.push_back(name("cancelled", touch)); });
        scene()->addChild(blocker, 1);
    }
    // Finger 0 is logged by phase alone, other fingers with their id, as in "began 1", so an event
    // of the wrong finger shows up in a comparison.
    static std::string name(const char* phase, const Touch* touch) {
        return touch->getID() == 0 ? phase : std::string(phase) + " " + std::to_string(touch->getID());
    }
};

TEST_F(TouchBlockerTest, ATouchOutsideTheBeganShapeIsClaimedAndDropped) {
    Finger finger;
    // x 150 lies outside the began shape but inside the moved shape, so this shows that the start
    // alone decides. Moving to (50, 50) later does not revive the touch.
    finger.down(Point(150, 50));
    finger.move(Point(50, 50));
    finger.up();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(below.empty());

    // Disabling silences the callbacks but keeps the blocking: even a touch inside the began shape
    // reaches neither log.
    blocker->setTouchEnabled(false);
    finger.down(Point(50, 50));
    finger.move(Point(60, 50));
    finger.up();
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(below.empty());
}

TEST_F(TouchBlockerTest, LeavingTheMovedShapeEndsTheTouchOnceUnlessMoveOutIsOn) {
    Finger finger;
    finger.down(Point(50, 50));
    finger.move(Point(150, 50));
    finger.move(Point(150, 120));  // out
    finger.move(Point(150, 50));   // back in: the touch is over for the receiver
    finger.up();
    // The first move gives "moved" and leaving at y 120, above the shape's top of 100, gives
    // "ended". The return and the lift add nothing, so the receiver gets exactly one end.
    EXPECT_EQ(received, (Events{"began", "moved", "ended"}));

    received.clear();
    blocker->setMoveOutEnabled(true);
    finger.down(Point(50, 50));
    finger.move(Point(150, 120));
    finger.move(Point(150, 50));
    finger.up();
    // Two moves give one "moved": (150, 120) is outside the shape and (150, 50) inside it. The
    // "ended" now belongs to the lift.
    EXPECT_EQ(received, (Events{"began", "moved", "ended"}));
    EXPECT_TRUE(below.empty());
}

TEST_F(TouchBlockerTest, AnInvisibleBlockerLetsTouchesThrough) {
    blocker->setVisible(false);
    Finger finger;
    finger.down(Point(50, 50));
    finger.up();
    EXPECT_TRUE(received.empty());
    // Unlike a disabled blocker, a hidden one claims nothing, so the listener below gets the whole
    // gesture.
    EXPECT_EQ(below, (Events{"began", "ended"}));
}

TEST_F(TouchBlockerTest, ASecondFingerNeitherTakesOverNorCutsOffTheFirst) {
    Finger first;
    Finger second;
    first.down(Point(50, 50));
    second.down(Point(150, 50), 1);  // outside
    first.move(Point(60, 50));
    second.down(Point(40, 40), 1);  // inside, while the first is passed on
    second.move(Point(45, 40));
    second.up();
    first.up();
    // All three entries carry no id and so belong to the first finger. The second is claimed both
    // times, outside and inside the began shape, without a callback.
    EXPECT_EQ(received, (Events{"began", "moved", "ended"}));
    EXPECT_TRUE(below.empty());
}

TEST_F(TouchBlockerTest, APriorityChangeReordersTheRunningListener) {
    Events early;
    auto* watcher = EventListenerTouchOneByOne::create();
    watcher->onTouchBegan = [&early](Touch*, InputEvent*) {
        early.push_back("began");
        // Returning false leaves the touch unclaimed, so the watcher counts touches without
        // keeping them from the blocker.
        return false;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(watcher, -5);
    Finger finger;
    finger.down(Point(50, 50));
    finger.up();
    EXPECT_EQ(early.size(), 1u);

    // Lower numbers are served first: -10 puts the blocker ahead of the watcher at -5, although
    // its listener was registered long before the change.
    blocker->setTouchPriority(-10);
    EXPECT_EQ(blocker->getTouchPriority(), -10);
    finger.down(Point(50, 50));
    finger.up();
    EXPECT_EQ(early.size(), 1u);  // the blocker now swallows first
    EXPECT_EQ(received, (Events{"began", "ended", "began", "ended"}));
}
}  // namespace
