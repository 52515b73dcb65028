/*
 * Checks the step from a posed skeleton to textured quads: positions, texture coordinates,
 * colours, pages and bounds. Each test builds a skeleton from text, calls build with a node
 * transform and colour, and compares the result with numbers worked out by hand. Corners run
 * bottom-left, bottom-right, top-right, top-left in the picture's own frame, while v grows
 * downwards on the page, so the lower corners have the larger v. Every build replaces the quads of
 * the one before.
 */
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonQuads.h"

namespace {
// "back" shows region a (10 x 20) on the root at (100, 0); "front" shows
// region b stretched to 8 x 4 on an arm 10 points further, turned 90 degrees.
const char* const kTwoBones = R"({
  "bones": [{"name": "root", "x": 100}, {"name": "arm", "parent": "root", "x": 10, "rotation": 90}],
  "slots": [{"name": "back", "bone": "root", "attachment": "a"},
            {"name": "front", "bone": "arm", "attachment": "b", "color": "ff000080"}],
  "attachments": [{"slot": "back", "name": "a"}, {"slot": "front", "name": "b", "width": 8, "height": 4}]
})";

void expectCorner(const TexturedVertex& vertex, float x, float y, float u, float v) {
    EXPECT_NEAR(vertex.position.x, x, 1e-3f);
    EXPECT_NEAR(vertex.position.y, y, 1e-3f);
    EXPECT_FLOAT_EQ(vertex.u, u);
    EXPECT_FLOAT_EQ(vertex.v, v);
}
}  // namespace

TEST(SkeletonQuads, TwoBonesGiveTwoQuadsInSlotOrder) {
    auto data = keep(SkeletonData::createFromText(kTwoBones, kSmallAtlas));
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    SkeletonQuads quads;
    quads.build(skeleton, AffineTransform::translation(1000, 0), Color4B(255, 255, 255, 128));

    ASSERT_EQ(quads.getQuads().size(), 2u);
    // One page index for each quad, in the same order.
    EXPECT_EQ(quads.getPages(), (std::vector<int>{0, 0}));

    const TexturedQuad& back = quads.getQuads()[0];
    // The 10 x 20 picture is centred on the root, which the node transform moves from 100 to 1100,
    // so it spans 1095 to 1105 and -10 to 10.
    expectCorner(back.corners[0], 1095, -10, 0, 20 / 64.0f);
    expectCorner(back.corners[1], 1105, -10, 10 / 64.0f, 20 / 64.0f);
    expectCorner(back.corners[2], 1105, 10, 10 / 64.0f, 0);
    expectCorner(back.corners[3], 1095, 10, 0, 0);
    EXPECT_EQ(back.corners[0].color, Color4B(255, 255, 255, 128));

    // The arm's x axis points up: its picture's bottom-left lands lower right.
    const TexturedQuad& front = quads.getQuads()[1];
    // The arm stands at (1110, 0). Its local corner (-4, -2) turned by 90 degrees becomes (2, -4),
    // which gives (1112, -4).
    expectCorner(front.corners[0], 1112, -4, 10 / 64.0f, 4 / 64.0f);
    expectCorner(front.corners[2], 1108, 4, 14 / 64.0f, 0);
    // 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(front.corners[3].color, Color4B(255, 0, 0, 64));  // slot alpha times node opacity

    Rect bounds = quads.getBounds();
    // The left, lower and upper edges come from the back quad, the right edge from the front one.
    EXPECT_NEAR(bounds.getMinX(), 1095, 1e-3f);
    EXPECT_NEAR(bounds.getMaxX(), 1112, 1e-3f);
    EXPECT_NEAR(bounds.getMinY(), -10, 1e-3f);
    EXPECT_NEAR(bounds.getMaxY(), 10, 1e-3f);
}

TEST(SkeletonQuads, HiddenAndTransparentSlotsAreLeftOutAndBuffersReused) {
    auto data = keep(SkeletonData::createFromText(kTwoBones, kSmallAtlas));
    Skeleton skeleton(data.get());
    SkeletonQuads quads;
    quads.build(skeleton, AffineTransform::kIdentity, Color4B(255, 255, 255, 255));
    // Kept only to compare addresses: a later build with fewer quads must fill the same storage
    // and not allocate again.
    const TexturedQuad* buffer = quads.getQuads().data();

    skeleton.findSlot("back")->attachment = -1;
    quads.build(skeleton, AffineTransform::kIdentity, Color4B(255, 255, 255, 255));
    ASSERT_EQ(quads.getQuads().size(), 1u);
    EXPECT_EQ(quads.getQuads()[0].corners[0].color.r, 255);
    EXPECT_EQ(quads.getQuads().data(), buffer);

    // Alpha 0 on the whole skeleton drops the slot that was still visible, and without quads the
    // bounds are the zero rectangle, not those of the last build.
    skeleton.setColor(Color4F(1, 1, 1, 0));
    quads.build(skeleton, AffineTransform::kIdentity, Color4B(255, 255, 255, 255));
    EXPECT_TRUE(quads.getQuads().empty());
    EXPECT_EQ(quads.getBounds(), Rect::kZero);
}

TEST(SkeletonQuads, RotatedAndTrimmedRegionsMapToTheirPixels) {
    auto data = keep(SkeletonData::createFromText(
        R"({"bones": [{"name": "root"}],
            "slots": [{"name": "t", "bone": "root", "attachment": "turned"},
                      {"name": "c", "bone": "root", "attachment": "trimmed"}],
            "attachments": [{"slot": "t", "name": "turned"}, {"slot": "c", "name": "trimmed"}]})",
        "page q.png 100 50\n"
        "region turned 10 5 20 30 rotate\n"
        "region trimmed 50 0 6 8 offset 1 2 original 10 12\n"));
    ASSERT_TRUE(data);
    Skeleton skeleton(data.get());
    SkeletonQuads quads;
    quads.build(skeleton, AffineTransform::kIdentity, Color4B(255, 255, 255, 255));
    ASSERT_EQ(quads.getQuads().size(), 2u);

    // Upright 20 x 30, stored as 30 across and 20 down from (10, 5).
    const TexturedQuad& turned = quads.getQuads()[0];
    // The stored picture covers u 10/100 to 40/100 and v 5/50 to 25/50. Its upright bottom-left is
    // the stored top-left, so walking right along the picture walks down the page and only v
    // changes.
    expectCorner(turned.corners[0], -10, -15, 0.1f, 0.1f);
    expectCorner(turned.corners[1], 10, -15, 0.1f, 0.5f);
    expectCorner(turned.corners[2], 10, 15, 0.4f, 0.5f);
    expectCorner(turned.corners[3], -10, 15, 0.4f, 0.1f);

    // Only the kept 6 x 8 is drawn, where it sat in the 10 x 12 original.
    const TexturedQuad& trimmed = quads.getQuads()[1];
    // The original spans -5 to 5 and -6 to 6 around the root. The kept part starts 1 in from the
    // left, at -4, and is 6 wide; its 8 rows leave 2 free above and below. The u values are 50/100
    // and 56/100.
    expectCorner(trimmed.corners[0], -4, -4, 0.5f, 8 / 50.0f);
    expectCorner(trimmed.corners[2], 2, 4, 0.56f, 0);
}
