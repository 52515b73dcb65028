#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontFaceRasterizer.h"
#include "support/LogCapture.h"
#include "text/TextTestSupport.h"

// The layout every backend shares, seen through a backend of fixed-width
// glyphs that records what it is asked to draw.
namespace {
struct DrawCall {
    std::string line;
    int outline;
    int x;
    int y;
};

class RecordingFace : public FontFace {
public:
    RecordingFace(int pixelSize, int outline, std::vector<DrawCall>& calls)
        : pixelSize_(pixelSize), outline_(outline), calls_(calls) {}

    int textWidth(const std::string& text) override {
        return text.empty() ? 0 : static_cast<int>(text.size()) * pixelSize_ / 2 + 2 * outline_;
    }
    int height() const override { return pixelSize_ + 2 * outline_; }
    int lineSkip() const override { return pixelSize_ + pixelSize_ / 4; }
    void drawLine(const std::string& line, const Color4B&, int x, int y, Image&) override {
        calls_.push_back({line, outline_, x, y});
    }

private:
    int pixelSize_;
    int outline_;
    std::vector<DrawCall>& calls_;
};

class RecordingRasterizer : public FontFaceRasterizer {
public:
    std::vector<DrawCall> calls;
    std::string refusal;

private:
    std::unique_ptr<FontFace> openFace(const std::string&, int pixelSize, int outline, std::string& error) override {
        if (!refusal.empty()) {
            error = refusal;
            return nullptr;
        }
        return std::make_unique<RecordingFace>(pixelSize, outline, calls);
    }
    void beginImage(int width, int height, Image& out) override {
        out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    }
    void endImage(Image&) override {}
};

class FontFaceRasterizerTest : public TextTest {
protected:
    TextStyle style() const {
        TextStyle s;
        s.fontFile = kFont;
        s.fontSize = 20;
        return s;
    }
};
}  // namespace

// Two centred lines with an outline, drawn at twice the size: every outline
// first, each outlined box larger by the outline and placed so that its
// glyphs sit under the fill's, the lines where the layout of scale 1 puts them.
TEST_F(FontFaceRasterizerTest, OutlinesGoUnderTheFillsAtTheLayoutsPlacesScaled) {
    RecordingRasterizer rasterizer;
    TextStyle s = style();
    s.dimensions = Size(100, 0);
    s.hAlign = TextHAlignment::Center;
    s.outlineWidth = 2;
    Image image;
    ASSERT_TRUE(rasterizer.rasterize("abcd abcdef", s, 2, image));
    // Scale 1: 10 px a character, lines 25 apart, each 20 + 4 tall.
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 2 * (25 + 24));
    // Scale 2: 20 px a character; lines at 2 * (2 + 25 i); outline 4.
    const std::vector<DrawCall> expected = {
        {"abcd", 4, 56, 0}, {"abcdef", 4, 36, 50}, {"abcd", 0, 60, 4}, {"abcdef", 0, 40, 54}};
    ASSERT_EQ(rasterizer.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DrawCall& got = rasterizer.calls[i];
        EXPECT_EQ(got.line, expected[i].line) << i;
        EXPECT_EQ(got.outline, expected[i].outline) << i;
        EXPECT_EQ(got.x, expected[i].x) << i;
        EXPECT_EQ(got.y, expected[i].y) << i;
    }
}

TEST_F(FontFaceRasterizerTest, AFontTheBackendRefusesIsReportedOnceWithItsReason) {
    LogCapture log;
    RecordingRasterizer rasterizer;
    rasterizer.refusal = "cannot be read by the browser";
    TextStyle s = style();
    Image image;
    Size size;
    EXPECT_FALSE(rasterizer.measure("Score", s, size));
    s.fontSize = 40;
    EXPECT_FALSE(rasterizer.rasterize("Score", s, 3, image));
    EXPECT_EQ(log.errorCount(std::string(kFont) + "\" cannot be read by the browser"), 1u);
    EXPECT_EQ(log.errorCount(kFont), 1u);
}
