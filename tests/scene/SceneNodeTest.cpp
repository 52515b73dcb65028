/*
 * Exercises the scene node's contract: child order, life-cycle hooks, coordinate conversion,
 * cascaded colour and opacity, pausing and object lifetime. Two helpers make hidden work visible:
 * one node type writes its life-cycle calls to a journal and sums its update time, and one action
 * counts its steps without ending by itself. Nodes come autoreleased, and a step drains the pool,
 * so a node that must survive a step needs a parent or an explicit retain().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneNode.h"
#include "support/EngineFixture.h"

namespace {

// Records life-cycle calls into a shared journal.
class JournalNode : public SceneNode {
public:
    static JournalNode* create(std::vector<std::string>* journal, std::string name) {
        auto* node = new JournalNode();
        node->journal_ = journal;
        node->label_ = std::move(name);
        node->autorelease();
        return node;
    }
    // Calling the base first lets the children record before their parent; the exit hooks below
    // record first and so put the parent ahead.
    void onEnter() override {
        SceneNode::onEnter();
        journal_->push_back(label_ + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        SceneNode::onEnterTransitionDidFinish();
        journal_->push_back(label_ + ":entered");
    }
    void onExitTransitionDidStart() override {
        journal_->push_back(label_ + ":exiting");
        SceneNode::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back(label_ + ":exit");
        SceneNode::onExit();
    }
    // Adds up the time it is given, so a test can read both whether and for how long the node
    // ticked.
    void update(float dt) override { updated += dt; }
    float updated = 0;

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

// Counts its steps; never finishes on its own.
class Forever : public ActionInterval {
public:
    static Forever* create() {
        auto* a = new Forever();
        a->initWithDuration(1);
        a->autorelease();
        return a;
    }
    // Hands out a fresh action, so the step count is not carried over.
    Forever* clone() const override { return create(); }
    Forever* reverse() const override { return create(); }
    // Keeps the action running past its duration of 1, so it has to be stopped from outside.
    bool isDone() const override { return false; }
    void step(float) override { ++steps; }
    int steps = 0;
};

}  // namespace

// The journal outlives the scene, which the fixture tears down last.
class SceneNodeTest : public EngineFixture {
protected:
    std::vector<std::string> journal;
};

TEST_F(SceneNodeTest, ChildrenAreOrderedByZThenArrival) {
    SceneNode* parent = SceneNode::create();
    SceneNode* a = SceneNode::create();
    SceneNode* b = SceneNode::create();
    SceneNode* c = SceneNode::create();
    SceneNode* d = SceneNode::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, -1, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, 0, 13);
    parent->sortAllChildren();
    // Sorted by z: b (-1), d (0), then a and c, which share 1 and keep the order they were added
    // in.
    std::vector<SceneNode*> expected{b, d, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    EXPECT_EQ(parent->getChildByTag(12), c);
    parent->reorderChild(a, 1);  // re-arrives after c
    parent->sortAllChildren();
    expected = {b, d, c, a};
    EXPECT_EQ(parent->getChildren(), expected);
    parent->removeChildByTag(11);
    EXPECT_EQ(parent->getChildByTag(11), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
}

TEST_F(SceneNodeTest, RemovalWithCleanupStopsActionsAndUpdatesButWithoutKeepsThem) {
    for (bool cleanup : {true, false}) {
        JournalNode* node = JournalNode::create(&journal, "n");
        // Keeps the node alive once its parent has let go of it, so its state can be read after
        // removal.
        node->retain();
        scene()->addChild(node);
        node->scheduleUpdate();
        Forever* action = Forever::create();
        node->runAction(action);
        step();
        node->removeFromParentAndCleanup(cleanup);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(node->isUpdateScheduled(), !cleanup);
        // The pass without cleanup leaves the action and the update in place, and they are taken
        // off by hand before the last reference goes.
        node->stopAllActions();
        node->unscheduleUpdate();
        node->release();
    }
}

TEST_F(SceneNodeTest, LifeCycleHooksRunInOrderAndReachChildren) {
    JournalNode* parent = JournalNode::create(&journal, "p");
    parent->addChild(JournalNode::create(&journal, "c"));
    scene()->addChild(parent);
    // The child was attached first, so it enters together with its parent when the scene takes the
    // pair in; no step is needed.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enter", "p:enter", "c:entered", "p:entered"}));
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:exiting", "c:exiting", "p:exit", "c:exit"}));
}

TEST_F(SceneNodeTest, TransformsConvertBetweenWorldAndNodeSpace) {
    SceneNode* parent = SceneNode::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    SceneNode* child = SceneNode::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);
    scene()->addChild(parent);

    EXPECT_EQ(child->getAnchorPointInPoints(), Point(5, 10));
    // The child's anchor sits at its position.
    Point anchorWorld = child->convertToWorldSpace(Point(5, 10));
    // The parent scales by 2, so x is 100 + 2 * 10 and y is 200 + 2 * 10.
    EXPECT_NEAR(anchorWorld.x, 120, 1e-4);
    EXPECT_NEAR(anchorWorld.y, 220, 1e-4);
    // Clockwise: the node's +y axis points to world +x.
    Point up = child->convertToWorldSpace(Point(5, 11)) - anchorWorld;
    EXPECT_NEAR(up.x, 2, 1e-4);
    EXPECT_NEAR(up.y, 0, 1e-4);
    Point back = child->convertToNodeSpace(Point(130, 240));
    Point again = child->convertToWorldSpace(back);
    EXPECT_NEAR(again.x, 130, 1e-3);
    EXPECT_NEAR(again.y, 240, 1e-3);
    EXPECT_NEAR(child->convertToNodeSpaceAR(anchorWorld).x, 0, 1e-4);

    // The shift acts inside the child's own space, before rotation and scale: (27, 27) turned 90
    // degrees clockwise is (27, -27), doubled by the parent to (54, -54).
    AffineTransform shift = AffineTransform::translation(27, 27);
    child->setAdditionalTransform(&shift);
    Point shifted = child->convertToWorldSpace(Point(5, 10));
    EXPECT_NEAR(shifted.x, 120 + 54, 1e-3);
    EXPECT_NEAR(shifted.y, 220 - 54, 1e-3);
    child->setAdditionalTransform(nullptr);
    EXPECT_NEAR(child->convertToWorldSpace(Point(5, 10)).x, 120, 1e-4);
}

TEST_F(SceneNodeTest, LayersIgnoreTheirAnchorAndBoundingBoxesFollowTransforms) {
    Layer* layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(Point::kZero), Point(10, 20));
    SceneNode* n = SceneNode::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setScale(0.5f);
    // Half of 40 x 20 is 20 x 10, centred on (100, 100), so the corner lies at (90, 95).
    EXPECT_EQ(n->getBoundingBox(), Rect(90, 95, 20, 10));
}

TEST_F(SceneNodeTest, VisibilityAndCascadedOpacityAndColour) {
    SceneNode* parent = SceneNode::create();
    SceneNode* child = SceneNode::create();
    parent->addChild(child);
    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInHierarchy());
    parent->setVisible(true);
    EXPECT_TRUE(child->isVisibleInHierarchy());

    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade by default
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, hence 64. Turning the flag on affects opacities that were
    // set earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(128, 255, 255));
    // Channels multiply over 255: 255 * 128 / 255 = 128, 0 * 255 / 255 = 0 and 128 * 255 / 255 =
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    EXPECT_EQ(child->getColor(), Color3B(128, 255, 255));
}

TEST_F(SceneNodeTest, UserObjectIsRetainedUntilReplaced) {
    SceneNode* holder = SceneNode::create();
    SceneNode* held = SceneNode::create();
    unsigned before = held->getReferenceCount();
    holder->setUserObject(held);
    EXPECT_EQ(held->getReferenceCount(), before + 1);
    holder->setUserObject(nullptr);
    EXPECT_EQ(held->getReferenceCount(), before);
    int marker = 7;
    holder->setUserData(&marker);
    EXPECT_EQ(holder->getUserData(), &marker);
}

TEST_F(SceneNodeTest, PauseHoldsActionsAndUpdateUntilResumed) {
    JournalNode* node = JournalNode::create(&journal, "n");
    scene()->addChild(node);
    node->scheduleUpdate();
    Forever* action = Forever::create();
    node->runAction(action);
    step(2);
    node->pause();
    // Steps spent paused are lost, not made up: after resume() one step adds 1/60, giving 3/60
    // rather than 6/60.
    step(3);
    EXPECT_EQ(action->steps, 2);
    EXPECT_NEAR(node->updated, 2.0f / 60, 1e-6);
    node->resume();
    step();
    EXPECT_EQ(action->steps, 3);
    EXPECT_NEAR(node->updated, 3.0f / 60, 1e-6);
}

TEST_F(SceneNodeTest, NodesOutsideTheRunningSceneDoNotTick) {
    JournalNode* node = JournalNode::create(&journal, "n");
    node->retain();
    // An update can be scheduled before the node is in a scene, but it starts to tick after the
    // node enters the running one.
    node->scheduleUpdate();
    step();
    EXPECT_EQ(node->updated, 0);
    scene()->addChild(node);
    step();
    EXPECT_GT(node->updated, 0);
    node->removeFromParent();
    node->release();
}

TEST_F(SceneNodeTest, RemovedNodesAreFreedAfterThePoolDrains) {
    std::size_t before = EngineObject::getLiveObjectCount();
    SceneNode* node = SceneNode::create();
    node->addChild(SceneNode::create());
    scene()->addChild(node);
    step();
    // The node and its child outlive the pool's drain because the scene and the parent hold them.
    EXPECT_EQ(EngineObject::getLiveObjectCount(), before + 2);
    node->removeFromParent();
    step();
    EXPECT_EQ(EngineObject::getLiveObjectCount(), before);
}
