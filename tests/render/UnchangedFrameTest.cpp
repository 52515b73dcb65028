/*
 * Checks which steps of the director really draw when unchanged frames may be skipped. The fixture
 * turns the switch on, adds one sprite and steps once, so that the frame showing the new sprite is
 * out of the way before a test begins. drawnOf() then steps and returns how far the running count
 * of drawn frames rose, and the tests read this after changing sprites, labels, particles, custom
 * drawing or the window's state.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/PlainTexture.h"
#include "text/TextTestSupport.h"

namespace {
// A window's director: frames that show nothing new are left undrawn.
class UnchangedFrameTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        director().setSkipUnchangedFrames(true);
        sprite_ = Sprite::createWithTexture(plainTexture(20, 20));
        sprite_->setPosition(100, 100);
        scene()->addChild(sprite_);
        step();
    }

    // How many of the next `frames` steps drew their frame.
    int drawnOf(int frames) {
        std::size_t before = counts().getLastFrame().frames;
        step(frames);
        return static_cast<int>(counts().getLastFrame().frames - before);
    }

    Sprite* sprite_ = nullptr;
};
}  // namespace

TEST_F(UnchangedFrameTest, AStillSceneIsDrawnOnceUntilSomethingChanges) {
    EXPECT_EQ(drawnOf(10), 0);
    EXPECT_FALSE(director().wasLastFrameDrawn());
    // The statistics still describe the last frame that was drawn, so they hold one batch although
    // the ten steps drew nothing.
    EXPECT_EQ(director().getRenderer().getLastFrameStats().batches, 1u);

    sprite_->setOpacity(128);
    EXPECT_EQ(drawnOf(3), 1);
    // A picture swapped for another of the same size is a change too.
    sprite_->setTexture(plainTexture(20, 20));
    EXPECT_EQ(drawnOf(3), 1);
    // So is a new output size, and a window that asks to be drawn again.
    director().setOutputSize(Size(1080, 960));
    EXPECT_EQ(drawnOf(3), 1);
    director().setNeedsRedraw();
    EXPECT_EQ(drawnOf(3), 1);
    EXPECT_EQ(counts().getLastFrame().quads, 1u);
}

TEST_F(UnchangedFrameTest, RunningActionsParticlesAndChangingLabelsDrawEveryFrame) {
    // The move lasts one second, or 60 steps: it is still under way after 30, and 40 more take it
    // past its end.
    sprite_->runAction(MoveBy::create(1, Point(60, 0)));
    EXPECT_EQ(drawnOf(30), 30);
    step(40);
    EXPECT_EQ(drawnOf(5), 0) << "the action has ended";

    Label* clock = Label::createWithTTF("10", kFont, 28);
    clock->setPosition(200, 200);
    scene()->addChild(clock);
    step();
    for (int second = 9; second >= 7; --second) {
        // A new text costs one drawn frame, and the 59 steps after it complete one second without
        // another.
        clock->setString(std::to_string(second));
        EXPECT_EQ(drawnOf(1), 1) << second;
        EXPECT_EQ(drawnOf(59), 0) << second;
    }
    clock->removeFromParent();
    // Takes up the frame that the label's removal causes, before the particles are added.
    step();

    ParticleEmitterConfig config;
    config.capacity = 20;
    config.duration = -1;
    config.emissionRate = 20;
    config.life = {1, 0};
    config.speed = {40, 0};
    ParticleSystem* sparks = ParticleSystem::createWithConfig(config);
    ASSERT_NE(sparks, nullptr);
    sparks->setTexture(plainTexture(4, 4));
    sparks->setPosition(300, 300);
    scene()->addChild(sparks);
    step(10);
    EXPECT_EQ(drawnOf(30), 30);
}

TEST_F(UnchangedFrameTest, CustomDrawingIsComparedByWhatItDraws) {
    struct Bar : SceneNode {
        float length = 10;
        void draw(Renderer& renderer, const AffineTransform& transform) override {
            // The transform is copied into the command because the reference may not last until
            // the command runs, while length is read through this at that time.
            renderer.addCustomCommand(getGlobalZOrder(), [this, &renderer, transform] {
                const Point pts[2] = {{0, 0}, {length, 0}};
                renderer.drawPrimitives(PrimitiveMode::Lines, pts, 2, Color4F(1, 1, 1, 1), transform);
            });
        }
    };
    auto* bar = new Bar();
    bar->autorelease();
    scene()->addChild(bar);
    EXPECT_EQ(drawnOf(3), 1);
    EXPECT_EQ(counts().getLastFrame().primitiveBatches, 1u);
    // A plain field with no setter tells the director nothing; the change from 10 to 20 shows up
    // in the drawn line alone.
    bar->length = 20;
    EXPECT_EQ(drawnOf(3), 1);
}

TEST_F(UnchangedFrameTest, AStoppedLoopRedrawsOnlyWhenAskedAndHoldsTime) {
    sprite_->runAction(MoveBy::create(1, Point(60, 0)));
    step();
    director().stopAnimation();
    std::size_t drawn = counts().getLastFrame().frames;
    std::uint64_t steps = director().getTotalFrames();
    Point held = sprite_->getPosition();
    director().redrawIfNeeded();
    EXPECT_EQ(counts().getLastFrame().frames, drawn);
    director().setNeedsRedraw();
    director().redrawIfNeeded();
    // The second call finds the request already served, so the two calls draw one frame between
    // them.
    director().redrawIfNeeded();
    EXPECT_EQ(counts().getLastFrame().frames, drawn + 1);
    EXPECT_EQ(director().getTotalFrames(), steps);
    EXPECT_EQ(sprite_->getPosition(), held);
    director().startAnimation();
}

TEST_F(UnchangedFrameTest, WithoutTheSwitchEveryFrameIsDrawnAsBefore) {
    director().setSkipUnchangedFrames(false);
    EXPECT_EQ(drawnOf(10), 10);
}
