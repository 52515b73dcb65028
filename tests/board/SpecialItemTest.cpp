/*
 * Presses, releases and recycles single knives, bombs and hourglasses with no board around them,
 * and reads back their scale, skeleton animation, position and listener reports. Each item is
 * placed in the scene first, so that step() can advance it frame by frame at 60 frames a second.
 * Frame counts therefore stand for times: 54 frames are 0.9 s, just short of the bomb's one-second
 * countdown. The small listeners below either count the bomb's reports or react to them the way a
 * blast does.
 */
#include "board/Direction.h"
#include "board/ItemType.h"
#include "common/RandomControl.h"
#include "engine/scene/Label.h"
#include "support/ItemTestSupport.h"

namespace {

using SpecialItemTest = ItemTest;

// Only counts, and leaves the bomb where it is, so a second report for the same press would show
// up.
struct CountingBombListener : IBombEventListener {
    int reports = 0;
    void onBombFinishCountDown(Bomb*) override { ++reports; }
};

// Takes the bomb off the board as soon as it reports, as the blast does.
struct RemovingBombListener : IBombEventListener {
    // The bomb is still inside its own countdown step here. If the scene holds the last reference,
    // this call destroys it before that step has returned.
    void onBombFinishCountDown(Bomb* bomb) override { bomb->removeFromParentAndCleanup(true); }
};

TEST_F(SpecialItemTest, SpecialItemsAnswerOnlyForThemselves) {
    Knife* knife = place(Knife::getKnife());
    Bomb* bomb = place(Bomb::getBomb());
    Hourglass* hourglass = place(Hourglass::getHourglass(30, 5));
    for (Item* item : std::vector<Item*>{knife, bomb, hourglass}) {
        SCOPED_TRACE(item->getItemType()->getName());
        EXPECT_FALSE(item->canBeLinked());
        EXPECT_FALSE(item->canBePoisoned());
        EXPECT_FALSE(item->isFruit() || item->isPeach() || item->isCrabApple() || item->isPoinsoned());
        // Comparing with the pointer checks both answers: true for the bomb, false for the knife
        // and the hourglass.
        EXPECT_EQ(item->canBeCutted(), item == bomb);
        EXPECT_EQ(item->isKnife(), item == knife);
        EXPECT_EQ(item->isBomb(), item == bomb);
        EXPECT_EQ(item->isHourglass(), item == hourglass);
    }
    // Compared by address: an item hands out the shared ItemType constant, not an equal copy.
    EXPECT_EQ(knife->getItemType(), &ItemType::KNIFE);
    EXPECT_EQ(bomb->getItemType(), &ItemType::BOMB);
    EXPECT_EQ(hourglass->getItemType(), &ItemType::HOURGLASS);
}

TEST_F(SpecialItemTest, AHeldKnifeShiftsItsBladeAndGrows) {
    Knife* knife = place(Knife::getKnife());
    knife->onPressed(nullptr);
    EXPECT_FLOAT_EQ(knife->getScale(), 1.2f);
    ASSERT_TRUE(knife->getSkeleton()->hasAdditionalTransform());
    // Scale and rotation leave the zero point in place, so what comes out is the shift alone.
    Point shifted = knife->getSkeleton()->getNodeToParentTransform().apply(Point::kZero);
    EXPECT_GT(shifted.x, 20.0f) << "up and right, clear of the finger";
    EXPECT_FLOAT_EQ(shifted.x, shifted.y);
    knife->onReleased();
    EXPECT_FLOAT_EQ(knife->getScale(), 1.0f);
    EXPECT_FALSE(knife->getSkeleton()->hasAdditionalTransform());
}

TEST_F(SpecialItemTest, AKnifeAtRestReplaysItsIdleAnimationEveryTenToFifteenSeconds) {
    Knife* knife = place(Knife::getKnife());
    knife->setAvailable(true);
    // 1 << 30 is half of 2^31, and 10 + 0.5 * 5 gives the 12.5 s. It has to be set before the
    // first replay, which is when the next wait is drawn.
    setNextRandom(1 << 30);  // r = 0.5 at the first replay: the next one 12.5 s later
    step(60);
    EXPECT_FALSE(knife->getSkeleton()->hasAnimation()) << "the landing bounce is over";
    // 60 + 241 frames make 301, one frame past the 5 s mark.
    step(4 * 60 + 1);
    EXPECT_EQ(animationOn(knife->getSkeleton()), "Normal") << "first replay after 5 s";
    step(2 * 60);
    EXPECT_FALSE(knife->getSkeleton()->hasAnimation());
    int frames = 0;
    // 421 frames, or 7.0167 s, have passed by now, so about 629 more are due. The limit of 1200
    // ends the loop if the animation does not come at all.
    while (!knife->getSkeleton()->hasAnimation() && frames < 20 * 60) {
        step();
        ++frames;
    }
    // From 5 s to 17.5 s, less the 7 s stepped past the first replay.
    EXPECT_NEAR(frames, (17.5 - 7.0167) * 60, 2);
}

TEST_F(SpecialItemTest, AHeldBombReportsOnceAfterOneSecond) {
    Bomb* bomb = place(Bomb::getBomb());
    CountingBombListener listener;
    bomb->setEventListener(&listener);
    bomb->onPressed(nullptr);
    EXPECT_FLOAT_EQ(bomb->getScale(), 1.2f);
    // 58 frames are about 0.97 s and the next four bring it to 1.03 s, which keeps both checks
    // clear of float rounding around 1 s.
    step(58);
    EXPECT_EQ(listener.reports, 0);
    step(4);
    EXPECT_EQ(listener.reports, 1);
    // The bomb stays pressed for two more seconds, enough for a countdown that restarted itself to
    // report again.
    step(120);
    EXPECT_EQ(listener.reports, 1) << "once per press";
}

TEST_F(SpecialItemTest, ABombGivenTheBoardsStepTooCountsTwiceAsFast) {
    Bomb* bomb = place(Bomb::getBomb());
    CountingBombListener listener;
    bomb->setEventListener(&listener);
    bomb->onPressed(nullptr);
    int frames = 0;
    // Each pass gives the bomb 1/60 s twice, directly and through the scene's frame, so one second
    // of countdown is used up in about 30 passes.
    while (listener.reports == 0 && frames < 120) {
        bomb->update(1.0f / 60);  // what a timed level's board forwards
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
}

TEST_F(SpecialItemTest, ABombReleasedEarlyNeverReportsAndCountsAfreshWhenPressedAgain) {
    Bomb* bomb = place(Bomb::getBomb());
    CountingBombListener listener;
    bomb->setEventListener(&listener);
    bomb->onPressed(nullptr);
    step(54);  // 0.9 s
    bomb->onReleased();
    EXPECT_FALSE(bomb->isHeld());
    EXPECT_FLOAT_EQ(bomb->getScale(), 1.0f);
    EXPECT_EQ(animationOn(bomb->getSkeleton()), "Normal");
    step(120);
    EXPECT_EQ(listener.reports, 0);

    bomb->onPressed(nullptr);
    // Had the earlier 0.9 s been kept, the report would come some 6 frames into this press.
    step(54);
    EXPECT_EQ(listener.reports, 0) << "counting from 0 again";
    step(8);
    EXPECT_EQ(listener.reports, 1);
}

TEST_F(SpecialItemTest, ABombShakesFromItsShakeDelayAndSettlesBackOnItsCell) {
    Bomb* bomb = place(Bomb::getBomb());
    const Point rest(105, 175);
    bomb->setPosition(rest);
    bomb->onPressed(nullptr);
    // The two checks, at 0.2 s and 0.4 s, enclose the shake delay without fixing its exact length.
    step(12);
    EXPECT_FALSE(bomb->isShaking());
    EXPECT_EQ(bomb->getPosition(), rest);
    step(12);
    EXPECT_TRUE(bomb->isShaking());
    float distance = bomb->getPosition().distance(rest);
    EXPECT_GT(distance, 0.0f);
    // The shake stays within 6 points of the cell; the extra 0.001 allows for float rounding.
    EXPECT_LE(distance, 6.001f);

    bomb->onReleased();
    step(10);
    EXPECT_FALSE(bomb->isShaking());
    EXPECT_NEAR(bomb->getPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(bomb->getPosition().y, rest.y, 1e-3f);
}

TEST_F(SpecialItemTest, ABombTakenOffByItsListenerIsNotTouchedAfterwards) {
    Bomb* bomb = place(Bomb::getBomb());
    // If anything else still held the bomb, it would outlive its removal and a late access to it
    // would go unnoticed.
    step();  // the scene alone holds it
    RemovingBombListener listener;
    bomb->setEventListener(&listener);
    bomb->onPressed(nullptr);
    step(70);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(SpecialItemTest, NullListenersFallBackToTheSharedDoNothingOnes) {
    Bomb* bomb = place(Bomb::getBomb());
    // There is nothing to expect from these calls but that they return: each item has to get
    // through its events with no listener of the caller's.
    bomb->setEventListener(static_cast<IBombEventListener*>(nullptr));
    bomb->onPressed(nullptr);
    step(70);
    Hourglass* hourglass = place(Hourglass::getHourglass(0.5f, 0.1f));
    hourglass->setEventListener(static_cast<IHourglassEventListener*>(nullptr));
    // One step of 1 s overruns the 0.5 s of life, so the hourglass expires within this call.
    hourglass->update(1);
    hourglass->onExploded();
    EXPECT_TRUE(hourglass->isExpired());
    Knife* knife = place(Knife::getKnife());
    knife->setEventListener(static_cast<IKnifeEventListener*>(nullptr));
    knife->setDirection(&Direction::EAST);
}

TEST_F(SpecialItemTest, RecycledSpecialItemsComeBackFromTheirOwnPools) {
    Knife* knife = place(Knife::getKnife());
    Bomb* bomb = place(Bomb::getBomb());
    Hourglass* hourglass = place(Hourglass::getHourglass(3, 5));
    step();
    bomb->onPressed(nullptr);
    // After 30 frames the bomb is held and shaking, so either state would show on the recycled
    // bomb if it were not reset.
    step(30);
    knife->returnToPool();
    bomb->returnToPool();
    hourglass->returnToPool();
    EXPECT_EQ(Knife::getKnife(), knife);
    Bomb* again = Bomb::getBomb();
    ASSERT_EQ(again, bomb);
    EXPECT_FALSE(again->isHeld());
    EXPECT_FALSE(again->isShaking());
    // The first glass had 3 seconds and this one has 30: the label and the warning state have to
    // follow the new values, not those from before recycling.
    Hourglass* glass = Hourglass::getHourglass(30, 5);
    ASSERT_EQ(glass, hourglass);
    EXPECT_FALSE(glass->isWarning());
    EXPECT_EQ(glass->getLabel()->getString(), "30");
}

}  // namespace
