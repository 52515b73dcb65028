/*
 * Checks screen sizing, scene swaps, batching and sprite geometry against values worked out by
 * hand. The sizing tests set a frame size and a design resolution and read the result at once. The
 * drawing tests hang nodes under scene(), call step() to run a frame and only then read counts(),
 * so each change to the scene needs another step() before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/PlainTexture.h"

namespace {

// The expected design differs from the one asked for under the fixed policies, which recompute one
// side; no-border keeps the design and shrinks only the visible part.
struct PolicyCase {
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size expectedDesign;
    Size expectedVisible;
};

}  // namespace

using DirectorTest = EngineFixture;

TEST_F(DirectorTest, ResolutionPoliciesGiveDesignAndVisibleSizes) {
    // No-border takes the larger scale: 1080 × 2400 over 540 × 960 gives max(2, 2.5) = 2.5, so
    // 1080 / 2.5 = 432 points of the width stay visible.
    const PolicyCase cases[] = {
        {{1080, 1920}, {540, 960}, ResolutionPolicy::NoBorder, {540, 960}, {540, 960}},
        {{1080, 2400}, {540, 960}, ResolutionPolicy::NoBorder, {540, 960}, {432, 960}},
        {{1080, 2400}, {540, 960}, ResolutionPolicy::FixedHeight, {432, 960}, {432, 960}},
        {{1536, 2048}, {540, 960}, ResolutionPolicy::FixedWidth, {540, 720}, {540, 720}},
        {{393, 700}, {540, 960}, ResolutionPolicy::ShowAll, {540, 960}, {540, 960}},
    };
    for (const PolicyCase& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_EQ(director().getWinSize(), c.expectedDesign);
        EXPECT_NEAR(director().getVisibleSize().width, c.expectedVisible.width, 0.5);
        EXPECT_NEAR(director().getVisibleSize().height, c.expectedVisible.height, 0.5);
    }
}

TEST_F(DirectorTest, PixelsConvertToDesignPointsWithYUp) {
    director().setFrameSize(Size(270, 480));
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
    // The scale is 0.5, so the middle of the top pixel row, x = 135, is 270 points across and at
    // the full height of 960.
    Point p = director().convertToDesign(Point(135, 0));
    EXPECT_NEAR(p.x, 270, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
    // Bars on the sides under show-all.
    director().setFrameSize(Size(640, 960));
    // The scale is min(640 / 540, 960 / 960) = 1, which leaves (640 - 540) / 2 = 50 pixels of bar
    // on each side; pixel 50 is therefore design x = 0.
    Point q = director().convertToDesign(Point(50, 960));
    EXPECT_NEAR(q.x, 0, 1e-3);
    EXPECT_NEAR(q.y, 0, 1e-3);
}

TEST_F(DirectorTest, ReplacedSceneSwapsAtTheNextStepAndTheOldOneIsFreed) {
    Scene* old = scene();
    // Keeps the old scene alive past the swap, so that it can still be questioned; the count of 1
    // below is this reference alone.
    old->retain();
    Scene* next = Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), old);
    step();
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getReferenceCount(), 1u);
    old->release();
}

TEST_F(DirectorTest, QuadsOfOneTextureGoOutAsOneBatchInGlobalZOrder) {
    Texture* a = plainTexture(8, 8);
    Texture* b = plainTexture(8, 8);
    for (int i = 0; i < 5; ++i) scene()->addChild(Sprite::createWithTexture(a));
    Sprite* other = Sprite::createWithTexture(b);
    scene()->addChild(other);
    step();
    EXPECT_EQ(counts().getLastFrame().quadBatches, 2u);
    EXPECT_EQ(counts().getLastFrame().quads, 6u);
    // b splits the run of a's until a global z-order lifts it above them.
    Sprite* last = Sprite::createWithTexture(a);
    scene()->addChild(last);
    step();
    EXPECT_EQ(counts().getLastFrame().quadBatches, 3u);
    // The order by tree was a, b, a; with b drawn last the six a's are adjacent again and share a
    // batch.
    other->setGlobalZOrder(1);
    step();
    EXPECT_EQ(counts().getLastFrame().quadBatches, 2u);
    other->setVisible(false);
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 6u);
}

TEST_F(DirectorTest, CustomCommandsDrawPrimitivesThroughTheNodeTransform) {
    struct Triangle : SceneNode {
        void draw(Renderer& renderer, const AffineTransform& transform) override {
            // The transform is captured by value, because the parameter is a reference that need
            // not outlive draw().
            renderer.addCustomCommand(getGlobalZOrder(), [&renderer, transform] {
                const Point pts[3] = {{0, 0}, {10, 0}, {0, 10}};
                renderer.drawPrimitives(PrimitiveMode::TriangleFan, pts, 3, Color4F(1, 0, 0, 1), transform);
            });
        }
    };
    auto* t = new Triangle();
    t->autorelease();
    scene()->addChild(t);
    step();
    EXPECT_EQ(counts().getLastFrame().primitiveBatches, 1u);
    EXPECT_EQ(counts().getLastFrame().primitiveVertices, 3u);
    EXPECT_EQ(director().getRenderer().getLastFrameStats().vertices, 3u);
}

TEST_F(DirectorTest, SpriteQuadHonoursTrimmingAndFlip) {
    Texture* t = plainTexture(100, 50);
    // A 20 × 10 picture trimmed out of a 40 × 30 one, shifted right by 5.
    SpriteFrame* frame = SpriteFrame::create(t, Rect(10, 20, 20, 10), false, Point(5, 0), Size(40, 30));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    const TexturedQuad& q = s->getQuad();
    // The left edge is (40 - 20) / 2 + 5 = 15 and the bottom (30 - 10) / 2 = 10.
    EXPECT_EQ(q.corners[0].position, Point(15, 10));
    EXPECT_EQ(q.corners[2].position, Point(35, 20));
    EXPECT_FLOAT_EQ(q.corners[0].u, 0.1f);
    // The lower corner samples the bottom edge of the rectangle, (20 + 10) / 50, as v runs
    // downwards.
    EXPECT_FLOAT_EQ(q.corners[0].v, 0.6f);
    s->setFlippedX(true);
    // Flipping mirrors the trimmed part within the full 40 points, 40 - 35 = 5, and the left
    // corner now samples the right edge, 30 / 100.
    EXPECT_EQ(s->getQuad().corners[0].position, Point(5, 10));
    EXPECT_FLOAT_EQ(s->getQuad().corners[0].u, 0.3f);
}

TEST_F(DirectorTest, MissingPicturesGiveEmptySpritesThatDrawNothing) {
    Sprite* s = Sprite::create("no/such/picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size::kZero);
    Sprite* f = Sprite::createWithSpriteFrameName("NoSuchFrame.png");
    ASSERT_NE(f, nullptr);
    scene()->addChild(s);
    scene()->addChild(f);
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 0u);
}
