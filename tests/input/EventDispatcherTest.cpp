/*
 * Checks the order in which touch and key listeners are called, and who still hears a touch after
 * it began. Recording listeners append their name and the phase to one shared list, a simulated
 * tap sends a whole touch through the director, and the tests compare the list with the expected
 * calls. Nodes are added to the fixture's scene, since their z order decides between listeners
 * tied to nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneNode.h"
#include "support/EngineFixture.h"

namespace {

class EventDispatcherTest : public EngineFixture {
protected:
    // A listener that records "<name>:<phase>" and claims when asked to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the callbacks run after
        // recorder has returned. They also hold the fixture's address, through which they reach
        // calls.
        l->onTouchBegan = [this, name, claims](Touch*, InputEvent*) {
            calls.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, InputEvent*) { calls.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, InputEvent*) { calls.push_back(name + ":ended"); };
        return l;
    }

    void tap() {
        Touch* touch = new Touch(0, Point(10, 10));
        director().dispatchTouch(InputEvent::TouchPhase::Began, touch);
        touch->moveTo(Point(12, 12));
        director().dispatchTouch(InputEvent::TouchPhase::Moved, touch);
        director().dispatchTouch(InputEvent::TouchPhase::Ended, touch);
        // Gives up the reference that came with new; the touch is not deleted directly because it
        // is reference counted.
        touch->release();
    }

    SceneNode* addNode(int z) {
        SceneNode* n = SceneNode::create();
        scene()->addChild(n, z);
        return n;
    }

    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventDispatcherTest, FixedNegativeFirstThenTopmostNodeThenFixedPositive) {
    SceneNode* below = addNode(1);
    SceneNode* above = addNode(2);
    // Listeners are added out of their expected order, so the result can only come from priority
    // and z. None claims the touch, so no moved or ended call follows.
    dispatcher().addEventListenerWithFixedPriority(recorder("late", false, false), 5);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("below", false, false), below);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("above", false, false), above);
    dispatcher().addEventListenerWithFixedPriority(recorder("early", false, false), -1);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"early:began", "above:began", "below:began", "late:began"}));
}

TEST_F(EventDispatcherTest, ClaimedTouchesReachOnlyTheirClaimersAndSwallowingStopsTheRest) {
    SceneNode* a = addNode(2);
    SceneNode* b = addNode(1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a", true, false), a);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("b", false, false), b);
    tap();
    // b still hears the start because a does not swallow, but b claimed nothing and so misses the
    // rest.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "b:began", "a:moved", "a:ended"}));

    calls.clear();
    // The old listener has to go first, or a would be recorded twice.
    dispatcher().removeEventListenersForTarget(a);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a", true, true), a);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
}

TEST_F(EventDispatcherTest, ListenersPauseWithTheirNodeAndLeaveWithIt) {
    SceneNode* n = addNode(0);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("n", true, true), n);
    n->pause();
    tap();
    EXPECT_TRUE(calls.empty());
    n->resume();
    tap();
    // One tap gives a claiming listener three calls: began, moved and ended.
    EXPECT_EQ(calls.size(), 3u);
    calls.clear();
    n->removeFromParent();  // clean-up drops its listeners
    tap();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenerRemovedWhileDispatchingIsSafe) {
    SceneNode* n = addNode(0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, InputEvent*) {
        n->removeFromParent();
        return true;
    };
    // A listener tied to a node runs before a fixed priority of 1, so the node and its listener
    // are already gone when the walk reaches "after", which must still be called.
    dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    dispatcher().addEventListenerWithFixedPriority(recorder("after", false, false), 1);
    tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"after:began"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryActiveKeyboardListener) {
    std::vector<int> keys;
    for (int i = 0; i < 2; ++i) {
        auto* k = EventListenerKeyboard::create();
        k->onKeyReleased = [&keys](KeyCode code, InputEvent*) { keys.push_back(static_cast<int>(code)); };
        dispatcher().addEventListenerWithSceneGraphPriority(k, addNode(i));
    }
    director().dispatchKey(KeyCode::Back, false);
    director().dispatchKey(KeyCode::Menu, true);
    // Both listeners report the released Back key, whose code is 6. The Menu event is a press, so
    // it adds nothing.
    EXPECT_EQ(keys, (std::vector<int>{6, 6}));
}
