/*
 * Checks the font rasterizer by two routes that must agree: measure, which gives only a size, and
 * rasterize, which fills an image for a text, a style and a scale. The tests compare the sizes of
 * both, then read the image's colour and alpha bytes to see where the ink lands and what colour it
 * has. Expected sizes come from the style's box or from another measurement, not from numbers
 * taken off the font.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FontRasterizer.h"
#include "support/LogCapture.h"
#include "text/TextTestSupport.h"

namespace {
class FontRasterizerTest : public TextTest {
protected:
    TextStyle style(float size = 20) const {
        TextStyle s;
        s.fontFile = kFont;
        s.fontSize = size;
        return s;
    }

    static FontRasterizer& rasterizer() { return *FontRasterizer::getInstance(); }

    // The leftmost and rightmost columns with any ink, or -1 when blank.
    static std::pair<int, int> inkColumns(const Image& image) {
        int first = -1, last = -1;
        // Columns are the outer loop, so one inked pixel settles a column and the break skips its
        // remaining rows.
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 64) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};
}  // namespace

TEST_F(FontRasterizerTest, MeasureAgreesWithTheRasterisedImage) {
    TextStyle wrapped = style();
    // A height of 0 leaves the height to the text and only wraps at 90; the box below fixes both
    // sides.
    wrapped.dimensions = Size(90, 0);
    TextStyle boxed = style();
    boxed.dimensions = Size(200, 80);
    TextStyle outlined = style();
    outlined.outlineWidth = 3;
    TextStyle all = wrapped;
    all.outlineWidth = 2;
    all.hAlign = TextHAlignment::Center;
    const std::pair<const char*, TextStyle> cases[] = {
        {"Score", style()}, {"Target 2", wrapped}, {"Target 3 of many", wrapped},
        {"Moves", boxed},   {"TAP AND HOLD", outlined}, {"Double Time and more", all},
        {"", style()},      {"", boxed},
    };
    for (const auto& c : cases) {
        Size measured;
        Image image;
        // ASSERT rather than EXPECT, since the comparisons below mean nothing once either call has
        // failed.
        ASSERT_TRUE(rasterizer().measure(c.first, c.second, measured)) << c.first;
        ASSERT_TRUE(rasterizer().rasterize(c.first, c.second, 1, image)) << c.first;
        EXPECT_EQ(measured, Size(static_cast<float>(image.width), static_cast<float>(image.height))) << c.first;
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4) << c.first;
    }
}

TEST_F(FontRasterizerTest, WrappingOutliningAndBoxesShapeTheSize) {
    Size line, wrapped, outlined, boxed, empty;
    TextStyle s = style();
    ASSERT_TRUE(rasterizer().measure("Tap and hold", s, line));
    s.dimensions = Size(60, 0);
    ASSERT_TRUE(rasterizer().measure("Tap and hold", s, wrapped));
    EXPECT_EQ(wrapped.width, 60);
    // The factor leaves half a line of slack: two lines need not be exactly twice as high as one,
    // but a single line still fails.
    EXPECT_GT(wrapped.height, line.height * 1.5f) << "three words at 60 wide need more than one line";

    s = style();
    s.outlineWidth = 3;
    ASSERT_TRUE(rasterizer().measure("Tap and hold", s, outlined));
    // An outline of 3 goes round every side, so width and height both grow by 2 * 3 = 6.
    EXPECT_EQ(outlined, Size(line.width + 6, line.height + 6));

    s = style();
    s.dimensions = Size(300, 100);
    ASSERT_TRUE(rasterizer().measure("Tap", s, boxed));
    EXPECT_EQ(boxed, Size(300, 100));
    ASSERT_TRUE(rasterizer().measure("", style(), empty));
    EXPECT_EQ(empty, Size::kZero);
}

TEST_F(FontRasterizerTest, AlignmentPlacesTheInkInTheBox) {
    // The checks inside are EXPECT because an ASSERT returns nothing and cannot be used in a
    // lambda that returns a value.
    auto inkFor = [&](TextHAlignment align) {
        TextStyle s = style();
        s.dimensions = Size(200, 0);
        s.hAlign = align;
        Image image;
        EXPECT_TRUE(rasterizer().rasterize("Moves", s, 1, image));
        EXPECT_EQ(image.width, 200);
        return inkColumns(image);
    };
    auto left = inkFor(TextHAlignment::Left);
    auto centre = inkFor(TextHAlignment::Center);
    auto right = inkFor(TextHAlignment::Right);
    // The box covers columns 0 to 199 with its middle near 100. The few columns of tolerance allow
    // for the blank margin a glyph may have at its sides.
    EXPECT_LT(left.first, 4);
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 100, 4);
    EXPECT_GT(right.second, 194);
    EXPECT_EQ(centre.second - centre.first, left.second - left.first) << "the same ink, only moved";
}

TEST_F(FontRasterizerTest, GlyphsTakeTheTextColourAndTheOutlineItsOwn) {
    TextStyle s = style(30);
    s.color = Color4B(0, 0, 255, 255);
    s.outlineWidth = 3;
    s.outlineColor = Color4B(255, 0, 0, 255);
    Image image;
    ASSERT_TRUE(rasterizer().rasterize("O", s, 1, image));
    bool sawFill = false, sawOutline = false;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // Along the soft edges colours blend with each other or with the background, so only
        // nearly opaque pixels are judged.
        if (image.pixels[i + 3] < 250) continue;
        // Bytes run red, green, blue, alpha: the blue fill shows at offset 2 and the red outline
        // at offset 0. Asking for the other channel to be low keeps a blend of the two from
        // counting as either.
        sawFill = sawFill || (image.pixels[i + 2] > 240 && image.pixels[i] < 15);
        sawOutline = sawOutline || (image.pixels[i] > 240 && image.pixels[i + 2] < 15);
    }
    EXPECT_TRUE(sawFill);
    EXPECT_TRUE(sawOutline);
}

TEST_F(FontRasterizerTest, MissingFontFailsAndIsReportedOnce) {
    LogCapture log;
    TextStyle s = style();
    s.fontFile = "fonts/Nowhere.ttf";
    Image image;
    Size size;
    EXPECT_FALSE(rasterizer().rasterize("Score", s, 1, image));
    EXPECT_FALSE(rasterizer().measure("Score", s, size));
    s.fontSize = 40;
    EXPECT_FALSE(rasterizer().measure("Score", s, size));
    // Three failures, by both routes and at two font sizes, leave one entry: the report goes by
    // font file, not by call or size.
    EXPECT_EQ(log.errorCount("fonts/Nowhere.ttf"), 1u);
}

TEST_F(FontRasterizerTest, AScaleDrawsTheSameLayoutWithLargerGlyphs) {
    TextStyle s = style(20);
    s.dimensions = Size(90, 0);
    s.outlineWidth = 2;
    s.hAlign = TextHAlignment::Center;
    Size measured;
    Image once, twice;
    ASSERT_TRUE(rasterizer().measure("Double Time and more", s, measured));
    ASSERT_TRUE(rasterizer().rasterize("Double Time and more", s, 1, once));
    ASSERT_TRUE(rasterizer().rasterize("Double Time and more", s, 2.5f, twice));
    // The size at scale 1 is multiplied and rounded up, so a side of 41 gives 102.5 and then 103
    // pixels. Breaking the lines afresh at the larger size could give another number of lines and
    // so another height.
    EXPECT_EQ(twice.width, static_cast<int>(std::ceil(measured.width * 2.5f)));
    EXPECT_EQ(twice.height, static_cast<int>(std::ceil(measured.height * 2.5f))) << "the same lines";
    auto inkOnce = inkColumns(once), inkTwice = inkColumns(twice);
    // Glyph edges at the larger size need not fall on exact multiples of 2.5, hence the tolerance
    // of a few pixels.
    EXPECT_NEAR(inkTwice.second - inkTwice.first, (inkOnce.second - inkOnce.first) * 2.5, 6);
    EXPECT_NEAR((inkTwice.first + inkTwice.second) / 2.0, twice.width / 2.0, 4) << "still centred";
}
