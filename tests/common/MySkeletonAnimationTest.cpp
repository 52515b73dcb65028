/*
 * Checks when a MySkeletonAnimation takes itself off the scene and how syncAnimation and
 * resetAnimation act on a track. add() builds a node from the fixture's skeleton data, starts
 * track 0 if given a name and puts the node in the scene, where step() updates it. A node may be
 * gone after any step, so tests ask onScene() about the pointer before relying on it.
 */
#include "common/MySkeletonAnimation.h"
#include "support/ItemTestSupport.h"
#include "support/LogCapture.h"

namespace {

class MySkeletonAnimationTest : public ItemTest {
protected:
    MySkeletonAnimation* add(const char* animation, bool loop) {
        MySkeletonAnimation* node = MySkeletonAnimation::createWithData(skeletons.data.get());
        if (animation) node->setAnimation(0, animation, loop);
        scene()->addChild(node);
        return node;
    }
    // Compares addresses without following the pointer, so it can be asked about a node that has
    // already been removed.
    bool onScene(const SceneNode* node) const {
        for (const SceneNode* child : scene()->getChildren())
            if (child == node) return true;
        return false;
    }
};

TEST_F(MySkeletonAnimationTest, AOneShotLeavesTheSceneWhenItsAnimationEnds) {
    MySkeletonAnimation* oneShot = add("NoBang", false);
    MySkeletonAnimation* looping = add("Normal", true);
    MySkeletonAnimation* queued = add("NoBang", false);
    queued->addAnimation(0, "Touch", false);
    // NoBang lasts half a second, or thirty frames: the one-shot is still there after 25 and gone
    // after 35.
    step(25);
    EXPECT_TRUE(onScene(oneShot)) << "still playing";
    step(10);
    EXPECT_FALSE(onScene(oneShot));
    EXPECT_TRUE(onScene(looping));
    EXPECT_TRUE(onScene(queued)) << "something is queued after it";
    step(20);
    EXPECT_FALSE(onScene(queued));
    step(120);
    EXPECT_TRUE(onScene(looping));
    // With its track cleared even a looping node has nothing left to play and leaves at the next
    // update.
    looping->clearTracks();
    step();
    EXPECT_FALSE(onScene(looping));
}

TEST_F(MySkeletonAnimationTest, ANodeGivenNothingToPlayLeavesAtItsFirstUpdate) {
    LogCapture log;
    MySkeletonAnimation* idle = add(nullptr, false);
    MySkeletonAnimation* empty = MySkeletonAnimation::createWithData(nullptr);
    MySkeletonAnimation* missing = MySkeletonAnimation::createWithFile("spines/Nowhere.json", "spines/Nowhere.atlas", 0);
    MySkeletonAnimation* noAtlas = MySkeletonAnimation::createWithFile("spines/Nowhere.json", static_cast<Atlas*>(nullptr), 0);
    // Nodes without usable data are still created, and setAnimation on them must leave them with
    // nothing to play.
    for (MySkeletonAnimation* node : {empty, missing, noAtlas}) {
        ASSERT_NE(node, nullptr);
        node->setAnimation(0, "Normal", true);
        scene()->addChild(node);
    }
    step();
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_FALSE(onScene(idle));
}

TEST_F(MySkeletonAnimationTest, SyncAnimationStartsThePartnersAnimationWhereItIs) {
    MySkeletonAnimation* partner = add("Normal", true);
    step(90);
    MySkeletonAnimation* node = add("Touch", false);
    ASSERT_TRUE(node->syncAnimation(partner, 0));
    const TrackEntry* entry = node->getCurrent(0);
    EXPECT_EQ(entry->getAnimationName(), "Normal");
    EXPECT_TRUE(entry->getLoop());
    // Ninety frames are 1.5 seconds, the partner's track time that the new entry takes over.
    EXPECT_NEAR(entry->getTrackTime(), 1.5f, 1e-3f);
    step(30);
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getAnimationTime(), partner->getCurrent(0)->getAnimationTime());

    EXPECT_TRUE(node->syncAnimation(node, 0)) << "a node in step with itself";
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), partner->getCurrent(0)->getTrackTime());

    MySkeletonAnimation* other = add("Touch", false);
    // Track 2 of the partner is empty; a refused sync leaves the node's own animation running.
    EXPECT_FALSE(other->syncAnimation(partner, 2));
    EXPECT_FALSE(other->syncAnimation(nullptr, 0));
    EXPECT_EQ(animationOn(other), "Touch");
}

TEST_F(MySkeletonAnimationTest, ResetAnimationRestartsTheTrack) {
    MySkeletonAnimation* node = add("NoBang", false);
    step(20);
    node->resetAnimation(0);
    node->resetAnimation(3);  // empty track: nothing
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 0);
    EXPECT_FALSE(node->getCurrent(0)->getLoop());
    // Without the reset, 20 + 25 frames would exceed the half second and the node would have left.
    step(25);
    EXPECT_TRUE(onScene(node)) << "the full half second again";
}

}  // namespace
