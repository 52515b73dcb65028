/*
 * Checks how a bar-shaped progress timer cuts its sprite down to a visible quad, both in position
 * and in texture coordinates. One test feeds a table of midpoints, change rates and percentages to
 * visibleQuad() and compares opposite corners. The other draws the timer in the fixture's scene
 * and counts the quads that reach the backend.
 */
#include <gtest/gtest.h>

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

namespace {
class ProgressTimerTest : public EngineFixture {
protected:
    // A 10 × 4 picture, texture coordinates 0..1 with v = 0 at the top.
    Sprite* barSprite() {
        Image image;
        image.width = 10;
        image.height = 4;
        // Four bytes a pixel, all 255: opaque white.
        image.pixels.assign(10 * 4 * 4, 255);
        return Sprite::createWithTexture(Texture::createWithImage(image, "bar", director().getRenderBackend()));
    }
};

struct Expected {
    float left, bottom, right, top;
    float uLeft, vBottom, uRight, vTop;
};

// Corner 0 is the lower left and corner 2 the upper right; these two fix an upright rectangle. The
// label names the table row in a failure.
void expectQuad(const TexturedQuad& q, const Expected& e, const std::string& label) {
    EXPECT_FLOAT_EQ(q.corners[0].position.x, e.left) << label;
    EXPECT_FLOAT_EQ(q.corners[0].position.y, e.bottom) << label;
    EXPECT_FLOAT_EQ(q.corners[2].position.x, e.right) << label;
    EXPECT_FLOAT_EQ(q.corners[2].position.y, e.top) << label;
    EXPECT_FLOAT_EQ(q.corners[0].u, e.uLeft) << label;
    EXPECT_FLOAT_EQ(q.corners[0].v, e.vBottom) << label;
    EXPECT_FLOAT_EQ(q.corners[2].u, e.uRight) << label;
    EXPECT_FLOAT_EQ(q.corners[2].v, e.vTop) << label;
}
}  // namespace

TEST_F(ProgressTimerTest, ShowsThePartOfTheSpriteTheMidpointAndRateGive) {
    struct Case {
        const char* name;
        float percentage;
        Point midpoint, rate;
        bool flipped;
        Expected quad;
    };
    // The rate says which axes shrink and the midpoint which part stays. Half from the middle
    // keeps 5 of 10 units, from 2.5 to 7.5, so u runs from 0.25 to 0.75. A quarter from the top
    // keeps 1 of 4 units, y from 3 to 4, and v stops at 0.25.
    const Case cases[] = {
        {"half from the left", 50, {0, 0}, {1, 0}, false, {0, 0, 5, 4, 0, 1, 0.5f, 0}},
        {"half from the right", 50, {1, 0}, {1, 0}, false, {5, 0, 10, 4, 0.5f, 1, 1, 0}},
        {"half from the middle", 50, {0.5f, 0.5f}, {1, 0}, false, {2.5f, 0, 7.5f, 4, 0.25f, 1, 0.75f, 0}},
        {"a quarter from the top", 25, {0, 1}, {0, 1}, false, {0, 3, 10, 4, 0, 0.25f, 1, 0}},
        {"both axes from the lower left", 50, {0, 0}, {1, 1}, false, {0, 0, 5, 2, 0, 1, 0.5f, 0.5f}},
        {"full", 100, {0, 0}, {1, 0}, false, {0, 0, 10, 4, 0, 1, 1, 0}},
        {"above 100 is full", 150, {0, 0}, {1, 0}, false, {0, 0, 10, 4, 0, 1, 1, 0}},
        {"a flipped picture clips its own texture side", 50, {0, 0}, {1, 0}, true, {0, 0, 5, 4, 1, 1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = barSprite();
        // Flipping swaps the u values, not the positions: the left half still spans x 0 to 5, but
        // u runs from 1 down to 0.5.
        sprite->setFlippedX(c.flipped);
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        TexturedQuad quad;
        ASSERT_TRUE(timer->visibleQuad(quad)) << c.name;
        expectQuad(quad, c.quad, c.name);
    }
}

TEST_F(ProgressTimerTest, DrawsOneTintedQuadAndNothingAtZero) {
    ProgressTimer* timer = ProgressTimer::create(barSprite());
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));
    // Below zero is held at 0, the counterpart of the 150 case above.
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(timer->getContentSize(), Size(10, 4));
    scene()->addChild(timer);
    step();
    // An empty bar adds no quad at all, not one of zero width.
    EXPECT_EQ(counts().getLastFrame().quads, 0u);

    timer->setPercentage(40);
    timer->setOpacity(128);
    timer->setColor(Color3B(255, 0, 0));
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 1u);
    TexturedQuad quad;
    ASSERT_TRUE(timer->visibleQuad(quad));
    // Opacity goes into alpha alone; red stays 255 and is not scaled by 128.
    EXPECT_EQ(quad.corners[0].color, Color4B(255, 0, 0, 128));
}
