/*
 * Checks the bitmap font parser on text written in the tests, and the label on a small font from
 * the test fixtures. The parser tests look at the returned font or error and at the log. The label
 * tests compare content size and glyph quads directly, then add the label to the scene and step a
 * frame to see what was really submitted for drawing.
 */
#include <gtest/gtest.h>

#include "engine/render/BitmapFont.h"
#include "engine/scene/BitmapFontLabel.h"
#include "support/LogCapture.h"
#include "text/TextTestSupport.h"

namespace {
using BitmapFontLabelTest = TextTest;

const char* const kDigits = "fonts/digits.fnt";
}  // namespace

TEST(BitmapFont, ReadsMetricsPagesGlyphsAndKerning) {
    // The sample is uneven on purpose: one line ends in \r\n, page 1 comes before page 0, a file
    // name holds a blank, several blanks part two keys, and chnl stands on one char line only.
    ReadResult<std::shared_ptr<const BitmapFont>> parsed = BitmapFont::parse(
        "info face=\"Big Digits\" size=48 padding=0,0,0,0\n"
        "common lineHeight=58 base=46 scaleW=256 scaleH=128 pages=2\r\n"
        "page id=1 file=\"big 2.png\"\n"
        "page id=0 file=\"big.png\"\n"
        "chars count=2\n"
        "char id=48   x=10 y=20 width=30 height=40 xoffset=-2 yoffset=6 xadvance=28 page=1 chnl=15\n"
        "char id=49 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0\n"
        "kernings count=1\n"
        "kerning first=48 second=49 amount=-3\n",
        "fonts/big.fnt");
    ASSERT_TRUE(parsed) << parsed.getError();
    const std::shared_ptr<const BitmapFont>& font = parsed.getValue();
    EXPECT_EQ(font->getLineHeight(), 58);
    EXPECT_EQ(font->getBase(), 46);
    // Pages are ordered by id, not by their place in the file, and get the directory of the font's
    // own path in front.
    EXPECT_EQ(font->getPageFiles(), (std::vector<std::string>{"fonts/big.png", "fonts/big 2.png"}));
    const BitmapGlyph* zero = font->getGlyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->x, 10);
    EXPECT_EQ(zero->height, 40);
    EXPECT_EQ(zero->xOffset, -2);
    EXPECT_EQ(zero->xAdvance, 28);
    EXPECT_EQ(zero->page, 1);
    EXPECT_EQ(font->getGlyph('7'), nullptr);
    EXPECT_EQ(font->getKerning('0', '1'), -3);
    // Kerning belongs to an ordered pair, so the reverse of a listed pair gives 0.
    EXPECT_EQ(font->getKerning('1', '0'), 0);
}

TEST(BitmapFont, RejectsFilesItCannotDrawWith) {
    const std::pair<const char*, const char*> cases[] = {
        {"info face=x\n", "no common line"},
        {"common lineHeight=0 base=1 pages=1\n", "line 1: common needs"},
        {"common lineHeight=10 base=8 pages=1\npage id=1 file=\"a.png\"\n", "line 2: page needs"},
        {"common lineHeight=10 base=8 pages=2\npage id=0 file=\"a.png\"\n", "a page named in common"},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar x=1\n", "line 3: char without"},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=65 page=3\n", "line 3: char on"},
    };
    for (const auto& c : cases) {
        ReadResult<std::shared_ptr<const BitmapFont>> font = BitmapFont::parse(c.first, "f.fnt");
        EXPECT_FALSE(font) << c.first;
        // rfind with position 0 can match only at the very start, so the line number has to lead
        // the message.
        EXPECT_EQ(font.getError().rfind(c.second, 0), 0u) << c.first << " gave: " << font.getError();
    }
}

// A font file cut short, here in the middle of a char line, draws what it
// holds whole and says, naming the file, what was lost.
TEST(BitmapFont, AFileCutShortKeepsItsWholeGlyphsAndSaysSo) {
    // The count line promises three chars while two follow, so even the uncut text gives a
    // warning.
    const std::string text =
        "common lineHeight=10 base=8 pages=1\n"
        "page id=0 file=\"a.png\"\n"
        "chars count=3\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n"
        "char id=66 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n"
        "kernings count=1\n"
        "kerning first=65 second=66 amount=-1\n";
    // The second search string runs on into "kernings", so it finds the char line of 66 and not
    // that of 65. Cutting there also removes the whole kerning section, hence no warning about
    // kernings. The third cut leaves both chars whole and spoils only the kerning.
    const struct {
        std::size_t cutAt;
        std::vector<std::string> warnings;
        int glyphs;
    } cases[] = {
        {text.size(), {"chars count=3, but only 2 were read"}, 2},
        {text.find("xadvance=5 page=0\nkernings"),
         {"line 5: char 66 has no xadvance", "chars count=3, but only 1 were read"}, 1},
        {text.find("amount"),
         {"line 7: kerning has no amount", "kernings count=1, but only 0 were read",
          "chars count=3, but only 2 were read"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutAt);
        LogCapture log;
        ReadResult<std::shared_ptr<const BitmapFont>> parsed =
            BitmapFont::parse(text.substr(0, c.cutAt), "fonts/cut.fnt");
        ASSERT_TRUE(parsed) << parsed.getError();
        const std::shared_ptr<const BitmapFont>& font = parsed.getValue();
        // The exact count catches a surplus warning, which the search for each expected one would
        // miss.
        EXPECT_EQ(log.errorCount("Bitmap font \"fonts/cut.fnt\": "), c.warnings.size());
        for (const std::string& warning : c.warnings) EXPECT_TRUE(log.hasError(warning)) << warning;
        EXPECT_NE(font->getGlyph('A'), nullptr);
        EXPECT_EQ(font->getGlyph('B') != nullptr, c.glyphs == 2);
    }
}

TEST_F(BitmapFontLabelTest, OneQuadPerVisibleGlyphInAlignedLines) {
    BitmapFontLabel* label = BitmapFontLabel::createWithBitmapFont(kDigits, "1 2\n12", TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    // Line 1: "1" (5) + space (4) + "2" (6) = 15; line 2: "1" + "2" kerned by -1 = 10.
    EXPECT_EQ(label->getContentSize(), Size(15, 20));
    // The space takes up width but gets no quad, so index 2 is the "1" of the second line. Its
    // line starts at (15 - 10) / 2, cut from 2.5 to 2.
    ASSERT_EQ(label->getGlyphQuads().size(), 4u);
    EXPECT_EQ(label->getGlyphQuads()[2].corners[0].position.x, 3) << "the short line is centred: 2 + xoffset 1";

    scene()->addChild(label);
    // Even at opacity 0 the label submits its four quads.
    label->setOpacity(0);
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 4u);
    EXPECT_EQ(counts().getLastFrame().quadBatches, 1u) << "one page, one submission";

    // The size follows a new string at once, before another frame is stepped.
    label->setString("2");
    EXPECT_EQ(label->getContentSize(), Size(6, 10));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::kZero);
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 0u);
}

TEST_F(BitmapFontLabelTest, GlyphCornersAndTextureCoordinatesComeFromTheFont) {
    BitmapFontLabel* label = BitmapFontLabel::createWithBitmapFont(kDigits, "12");
    const auto& quads = label->getGlyphQuads();
    ASSERT_EQ(quads.size(), 2u);
    struct Corner {
        float x, y, u, v;
    };
    // "1": xoffset 1, yoffset 1, 3 x 8 at (0, 0) of the 16 x 16 page, in a 10-high line.
    // "2": pen at 5 - 1 (kerning), yoffset 2, 5 x 8 at (4, 0).
    const Corner expected[2][2] = {
        {{1, 1, 0, 0.5f}, {4, 9, 3.0f / 16, 0}},
        {{4, 0, 0.25f, 0.5f}, {9, 8, 9.0f / 16, 0}},
    };
    // Corner 0 is bottom left and corner 2 top right. Positions grow upwards and v downwards: the
    // "1" has its top at 10 - 1 = 9 and its bottom at 9 - 8 = 1, while v is 8 / 16 at the bottom
    // and 0 at the top.
    for (int g = 0; g < 2; ++g) {
        const TexturedVertex& bottomLeft = quads[g].corners[0];
        const TexturedVertex& topRight = quads[g].corners[2];
        EXPECT_FLOAT_EQ(bottomLeft.position.x, expected[g][0].x) << g;
        EXPECT_FLOAT_EQ(bottomLeft.position.y, expected[g][0].y) << g;
        EXPECT_FLOAT_EQ(bottomLeft.u, expected[g][0].u) << g;
        EXPECT_FLOAT_EQ(bottomLeft.v, expected[g][0].v) << g;
        EXPECT_FLOAT_EQ(topRight.position.x, expected[g][1].x) << g;
        EXPECT_FLOAT_EQ(topRight.position.y, expected[g][1].y) << g;
        EXPECT_FLOAT_EQ(topRight.u, expected[g][1].u) << g;
        EXPECT_FLOAT_EQ(topRight.v, expected[g][1].v) << g;
    }
}

TEST_F(BitmapFontLabelTest, MissingFontIsEmptyAndReportedOnce) {
    LogCapture log;
    BitmapFontLabel* a = BitmapFontLabel::createWithBitmapFont("fonts/none.fnt", "+10");
    BitmapFontLabel* b = BitmapFontLabel::createWithBitmapFont("fonts/none.fnt", "+20");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size::kZero);
    scene()->addChild(a);
    scene()->addChild(b);
    step();
    EXPECT_EQ(counts().getLastFrame().quads, 0u);
    // Two labels asked for the same missing file, yet it is logged a single time.
    EXPECT_EQ(log.errorCount("fonts/none.fnt"), 1u);
}
