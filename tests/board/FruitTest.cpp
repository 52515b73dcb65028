/*
 * Follows a fruit from Fruit::getFruit to returnToPool and checks what it shows and answers on the
 * way: ice, poison, fire, touch, cutting, hint and pause. Each test puts its fruit into the scene
 * with place, drives it through its event methods and lets frames pass with step, 60 to the
 * second. Looks are read from the animation names on its skeletons, effects from the child count
 * or a child's tag. The pool tests let a step pass before returnToPool, because a fruit held by
 * more than the scene is not kept for reuse.
 */
#include "board/ItemType.h"
#include "common/MySkeletonAnimation.h"
#include "support/ItemTestSupport.h"
#include "support/LogCapture.h"

namespace {

using FruitTest = ItemTest;

// The first three fields set the item up; the others are the answers expected from it.
struct QueryCase {
    const ItemType* kind;
    int frozenLevel;
    bool poisoned;
    bool cut, link, poison, fruit, peach, crabApple;
};

TEST_F(FruitTest, AnswersItsQuestionsByKindIceAndPoison) {
    // Ice blocks cutting and linking but not poisoning, as the mangosteen at level 2 shows. Poison
    // still allows both and rules out just a second poisoning. A crab-apple cannot be linked even
    // without ice, and neither it nor the peach answers true to isFruit or takes poison.
    const QueryCase cases[] = {
        {&ItemType::BANANA, 0, false, true, true, true, true, false, false},
        {&ItemType::BANANA, 0, true, true, true, false, true, false, false},
        {&ItemType::MANGOSTEEN, 2, false, false, false, true, true, false, false},
        {&ItemType::PEACH, 0, false, true, true, false, false, true, false},
        {&ItemType::CRAB_APPLE, 0, false, true, false, false, false, false, true},
        {&ItemType::CRAB_APPLE, 1, false, false, false, false, false, false, true},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind->getName()) + " frozen " + std::to_string(c.frozenLevel) +
                     (c.poisoned ? " poisoned" : ""));
        Fruit* fruit = place(Fruit::getFruit(*c.kind));
        fruit->setFrozen(c.frozenLevel);
        if (c.poisoned) fruit->onPoisoned();
        EXPECT_EQ(fruit->canBeCutted(), c.cut);
        EXPECT_EQ(fruit->canBeLinked(), c.link);
        EXPECT_EQ(fruit->canBePoisoned(), c.poison);
        EXPECT_EQ(fruit->isFruit(), c.fruit);
        EXPECT_EQ(fruit->isPeach(), c.peach);
        EXPECT_EQ(fruit->isCrabApple(), c.crabApple);
        EXPECT_EQ(fruit->isPoinsoned(), c.poisoned);
        EXPECT_FALSE(fruit->isKnife() || fruit->isBomb() || fruit->isHourglass());
    }
}

TEST_F(FruitTest, IceBreaksOneLayerAtATimeAndFreesTheItem) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::ORANGE));
    // Set before the ice: the item has to remember it, since isAvailable turns true again after
    // the last layer with no second setAvailable.
    fruit->setAvailable(true);
    fruit->setFrozen(2);
    EXPECT_FALSE(fruit->isAvailable()) << "at rest but frozen";
    EXPECT_TRUE(fruit->getIceSkeleton()->isVisible());
    EXPECT_EQ(animationOn(fruit->getIceSkeleton()), "BangB");
    // Counted after setFrozen, so whatever the ice itself added is already in and later
    // differences come from breaking effects.
    std::size_t children = fruit->getChildrenCount();

    fruit->frozenBreak();
    EXPECT_EQ(fruit->getFrozenLevel(), 1);
    EXPECT_EQ(animationOn(fruit->getIceSkeleton()), "BangA");
    ASSERT_EQ(fruit->getChildrenCount(), children + 1) << "the breaking effect";
    auto* effect = dynamic_cast<MySkeletonAnimation*>(fruit->getChildren().back());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), 10);
    EXPECT_EQ(animationOn(effect), "NoBang");
    EXPECT_FALSE(fruit->isAvailable());

    fruit->frozenBreak();
    EXPECT_EQ(fruit->getFrozenLevel(), 0);
    EXPECT_FALSE(fruit->getIceSkeleton()->isVisible());
    EXPECT_TRUE(fruit->isAvailable());
    EXPECT_TRUE(fruit->canBeLinked());

    // No frame passes between the two breaks, so both effects start together and 40 frames, about
    // 0.67 s, outlast them.
    step(40);  // the 0.5 s effects have ended and left
    EXPECT_EQ(fruit->getChildrenCount(), children);
    // A break at level 0 must neither add an effect nor take the level below zero.
    fruit->frozenBreak();
    EXPECT_EQ(fruit->getChildrenCount(), children) << "no ice, no effect";
    EXPECT_EQ(fruit->getFrozenLevel(), 0);
}

TEST_F(FruitTest, AHandCutWashesThePoisonOffInsteadOfCutting) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::TOMATO));
    std::size_t children = fruit->getChildrenCount();
    fruit->onPoisoned();
    // Poisoning twice must not stack: the smoke sits under tag 1, and a second one would outlive
    // the wash below.
    fruit->onPoisoned();
    ASSERT_EQ(fruit->getChildrenCount(), children + 1) << "one smoke only";
    EXPECT_EQ(animationOn(dynamic_cast<SkeletonAnimation*>(fruit->getChildByTag(1))), "Normal");

    // The return value tells whether the cut went through. The first one is spent on the poison
    // and gives false, the second finds a plain fruit and gives true.
    EXPECT_FALSE(fruit->onBeCuttedByHand());
    EXPECT_FALSE(fruit->isPoinsoned());
    EXPECT_EQ(fruit->getChildByTag(1), nullptr);
    EXPECT_TRUE(fruit->canBePoisoned()) << "clean again";
    EXPECT_TRUE(fruit->onBeCuttedByHand());
}

TEST_F(FruitTest, FireDarkensTheFruitAndTakesItsSmoke) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::COCO));
    fruit->onPoisoned();
    fruit->onFired();
    EXPECT_EQ(fruit->getChildByTag(1), nullptr);
    EXPECT_EQ(fruit->getColor(), Color3B(32, 32, 32));
    // The colour is set on the fruit, so the skeleton's displayed colour is what proves that it
    // reaches the child that is drawn.
    EXPECT_EQ(fruit->getSkeleton()->getDisplayedColor(), Color3B(32, 32, 32)) << "the darkening shows on its look";
}

TEST_F(FruitTest, OneShotAnimationsGiveWayToTheIdleOneUnlessCut) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::CARROT));
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "Normal");
    fruit->setAvailable(true);
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "NhunNhun");
    // A third of a second is enough for the one-shot to end and hand over to the idle animation.
    step(20);
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "Normal");

    fruit->onPressed(nullptr);
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.13f);
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "Touch");
    // Release restores both scale and animation at once; no step is needed before the checks.
    fruit->onReleased();
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.0f);
    ASSERT_EQ(animationOn(fruit->getSkeleton()), "Normal");
    EXPECT_TRUE(fruit->getSkeleton()->getCurrent(0)->getLoop());

    // Unlike the other one-shots, the cut has no idle animation following it, so the track is
    // empty once it has run out.
    fruit->onCutted(nullptr);
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "BiCat");
    step(30);
    EXPECT_FALSE(fruit->getSkeleton()->hasAnimation()) << "a cut fruit stays on its last pose";
}

TEST_F(FruitTest, HintPulsesThreeTimesAndStopsAtNormalSize) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::BANANA));
    fruit->onStartHint();
    // Six frames in, the first pulse is well above normal size; after 46, about 0.77 s, the pulses
    // are over and the action under tag 0 is gone.
    step(6);
    EXPECT_GT(fruit->getScale(), 1.1f);
    step(40);
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.0f);
    EXPECT_EQ(fruit->getActionByTag(0), nullptr);

    fruit->onStartHint();
    step(3);
    // Stopped in mid-pulse, the scale has to be put back explicitly, or the fruit would keep the
    // size it had at that moment.
    fruit->onStopHint();
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.0f);
    EXPECT_EQ(fruit->getActionByTag(0), nullptr);
}

TEST_F(FruitTest, PausingHoldsTheItemButNotItsSkeleton) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::STRAWBERRY));
    fruit->onStartHint();
    fruit->setPaused(true);
    // The scale shows whether actions run and the track time whether the skeleton does, so the two
    // can be told apart during the pause.
    float before = fruit->getSkeleton()->getCurrent(0)->getTrackTime();
    step(30);
    EXPECT_FLOAT_EQ(fruit->getScale(), 1.0f) << "the pulse waits";
    EXPECT_GT(fruit->getSkeleton()->getCurrent(0)->getTrackTime(), before);
    fruit->setPaused(false);
    step(6);
    EXPECT_GT(fruit->getScale(), 1.0f);
}

TEST_F(FruitTest, SyncAnimationCopiesThePartnersTrack) {
    Fruit* partner = place(Fruit::getFruit(ItemType::PEACH));
    Fruit* fruit = place(Fruit::getFruit(ItemType::PEACH));
    step(90);  // 1.5 s into the looping idle animation
    // Both fruits have idled in step until now; without a different animation here the copy would
    // have nothing to change.
    fruit->getSkeleton()->setAnimation(0, "Touch", false);

    ASSERT_TRUE(fruit->syncAnimation(partner, 0));
    const TrackEntry* entry = fruit->getSkeleton()->getCurrent(0);
    EXPECT_EQ(entry->getAnimationName(), "Normal");
    EXPECT_TRUE(entry->getLoop());
    EXPECT_NEAR(entry->getTrackTime(), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), partner->getSkeleton()->getCurrent(0)->getTrackTime());

    // A failed sync must leave the fruit's own track alone, which the last check confirms.
    EXPECT_FALSE(fruit->syncAnimation(partner, 1)) << "nothing on that track";
    EXPECT_FALSE(fruit->syncAnimation(nullptr, 0));
    EXPECT_EQ(animationOn(fruit->getSkeleton()), "Normal");
}

TEST_F(FruitTest, MissingSkeletonDataGivesAFruitWithoutALook) {
    // Has to come before getFruit, which looks for the skeleton data when it sets the fruit up.
    TinySharedSkeletons::clear();
    LogCapture log;
    Fruit* fruit = place(Fruit::getFruit(ItemType::WATERMELON));
    EXPECT_EQ(fruit->getSkeleton(), nullptr);
    EXPECT_EQ(fruit->getIceSkeleton(), nullptr);
    EXPECT_TRUE(log.hasError("no skeleton data"));
    // From here each event has to cope with null skeletons. The ice is still counted without a
    // look: 3 layers less one break leaves 2.
    fruit->setAvailable(true);
    fruit->setFrozen(3);
    fruit->frozenBreak();
    fruit->onPressed(nullptr);
    fruit->onReleased();
    fruit->onCutted(nullptr);
    fruit->onPoisoned();
    fruit->onFired();
    step(5);
    EXPECT_EQ(fruit->getFrozenLevel(), 2);
}

TEST_F(FruitTest, ThePoolHandsBackTheLastReturnedFruitFirst) {
    Fruit* first = place(Fruit::getFruit(ItemType::BANANA));
    Fruit* second = place(Fruit::getFruit(ItemType::COCO));
    step();  // the scene alone holds them now
    // Darkens the fruit so that the white colour expected after reuse proves a reset.
    first->onFired();
    first->returnToPool();
    second->returnToPool();
    EXPECT_EQ(first->getParent(), nullptr);

    // The pool works as a stack: second went in last and comes out first, whatever kind is asked
    // for.
    EXPECT_EQ(Fruit::getFruit(ItemType::ORANGE), second);
    Fruit* again = Fruit::getFruit(ItemType::TOMATO);
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->getItemType(), &ItemType::TOMATO);
    EXPECT_EQ(again->getColor(), Color3B::kWhite) << "a reused fruit looks new";
    EXPECT_FALSE(again->isAvailable());
    EXPECT_EQ(animationOn(again->getSkeleton()), "Normal");
}

TEST_F(FruitTest, ThePoolKeepsAtMost128AndThenMakesNewOnes) {
    std::vector<Fruit*> fruits;
    for (int i = 0; i < 129; ++i) fruits.push_back(place(Fruit::getFruit(ItemType::BANANA)));
    step();
    for (Fruit* fruit : fruits) fruit->returnToPool();  // the 129th is deleted
    // The pool holds fruits[0] to fruits[127], so they come back from index 127 down. The pointer
    // at index 128 is dead by now and must not be used.
    for (int i = 127; i >= 0; --i) ASSERT_EQ(Fruit::getFruit(ItemType::BANANA), fruits[i]) << i;
    std::size_t before = EngineObject::getLiveObjectCount();
    Fruit::getFruit(ItemType::BANANA);
    EXPECT_GT(EngineObject::getLiveObjectCount(), before) << "an empty pool makes a new fruit";
}

TEST_F(FruitTest, AFruitStillHeldElsewhereIsNotReused) {
    Fruit* fruit = place(Fruit::getFruit(ItemType::BANANA));
    // This extra reference outlives the step, so the scene is not the sole owner when the fruit is
    // returned.
    RefPtr<Fruit> holder(fruit);
    step();
    LogCapture log;
    fruit->returnToPool();
    EXPECT_TRUE(log.hasError("not kept for reuse"));
    EXPECT_EQ(fruit->getParent(), nullptr);
    EXPECT_NE(Fruit::getFruit(ItemType::BANANA), fruit);
    EXPECT_EQ(holder->getReferenceCount(), 1u) << "the holder's reference is intact";
}

}  // namespace
