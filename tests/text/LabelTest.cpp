/*
 * Checks how a label's size, texture and drawn quad follow its text, its style and the scale of
 * the output. Setters must change the content size at once, while the texture is looked at only
 * after the scene holding the label has been stepped. Expected sizes come from asking the
 * rasterizer directly with a matching style.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FontRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/render/Renderer.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderBackend.h"
#include "text/TextTestSupport.h"

namespace {
using LabelTest = TextTest;

Size measure(const std::string& text, const TextStyle& style) {
    Size size;
    EXPECT_TRUE(FontRasterizer::getInstance()->measure(text, style, size));
    return size;
}
}  // namespace

TEST_F(LabelTest, ContentSizeFollowsTheTextAndStyleAtOnce) {
    Label* label = Label::createWithTTF("", kFont, 28);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size::kZero);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));

    // A second style, kept in step with the label by hand: the text size, outline and width set on
    // the label are repeated here before the sizes are compared.
    TextStyle style;
    style.fontFile = kFont;
    style.fontSize = 28;
    label->setString("1234");
    EXPECT_EQ(label->getString(), "1234");
    EXPECT_EQ(label->getContentSize(), measure("1234", style));

    label->enableOutline(Color4B(222, 222, 222, 222), 3);
    style.outlineWidth = 3;
    style.outlineColor = Color4B(222, 222, 222, 222);
    EXPECT_EQ(label->getContentSize(), measure("1234", style));

    label->setWidth(40);
    style.dimensions = Size(40, 0);
    EXPECT_EQ(label->getContentSize(), measure("1234", style));
    label->setDimensions(120, 90);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(label->getContentSize(), Size(120, 90));
    label->setString("");
    // The label enters the scene only here, so the sizes above were reached without a frame being
    // run. The step then shows that a frame with an empty text does not shrink the box.
    scene()->addChild(label);
    step();
    EXPECT_EQ(label->getContentSize(), Size(120, 90)) << "an empty text keeps its fixed box";
}

TEST_F(LabelTest, PixelsAreMadeAgainOnlyWhenTextOrStyleChange) {
    Label* label = Label::createWithTTF("10", kFont, 23);
    scene()->addChild(label);
    step();
    Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(counts().getLastFrame().quads, 1u);
    // At the design's own scale one pixel is one point, so the texture and the label have the same
    // size.
    EXPECT_EQ(first->getContentSize(), label->getContentSize());

    label->setString("10");
    label->setTextColor(label->getTextColor());
    // This tint really changes, to red, and must still keep the texture, whereas a new text colour
    // further down must replace it.
    label->setColor(Color3B::kRed);
    step(3);
    EXPECT_EQ(label->getTexture(), first) << "same text, same style: the same pixels";

    label->setString("9");
    step();
    EXPECT_NE(label->getTexture(), first);
    Texture* second = label->getTexture();
    label->setTextColor(Color4B(255, 0, 0, 255));
    step();
    EXPECT_NE(label->getTexture(), second);
}

TEST_F(LabelTest, AnEnlargedOutputGetsSharperPixelsOncePerScale) {
    Label* label = Label::createWithTTF("Score", kFont, 24);
    scene()->addChild(label);
    step();
    // Copied at scale 1, as the base for the pixel counts below.
    const Size size = label->getContentSize();
    Texture* designPixels = label->getTexture();
    ASSERT_NE(designPixels, nullptr);

    // A window twice the design's size, then a little more: quarter steps.
    director().setOutputSize(Size(1080, 1920));
    step();
    Texture* doubled = label->getTexture();
    EXPECT_NE(doubled, designPixels);
    EXPECT_EQ(doubled->getPixelsWide(), static_cast<int>(std::ceil(size.width * 2)));
    EXPECT_EQ(label->getContentSize(), size) << "the layout stays in points";
    // If 1080 x 1920 is twice the design, the design is 540 x 960. 1100 / 540 is about 2.04, which
    // goes up to the next quarter, 2.25; rounding to the nearest quarter would have kept the
    // texture of scale 2.
    director().setOutputSize(Size(1100, 1955));
    step(2);
    EXPECT_NE(label->getTexture(), doubled);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), static_cast<int>(std::ceil(size.width * 2.25f)));
    Texture* kept = label->getTexture();
    // 1110 / 540 is about 2.06 and still goes up to 2.25, so the texture has to stay.
    director().setOutputSize(Size(1110, 1970));
    step(2);
    EXPECT_EQ(label->getTexture(), kept) << "within the same step of scale";

    // The quad still covers the content size, whatever the pixels.
    Renderer renderer;
    // The label is drawn by hand into a recorder, so that the corners of its quad can be read
    // back.
    RecordingRenderBackend drawn;
    label->visit(renderer, AffineTransform::kIdentity);
    renderer.render(drawn, director().getFrameInfo(), Color4B(0, 0, 0, 255));
    ASSERT_EQ(drawn.batches.size(), 1u);
    const TexturedQuad& quad = drawn.batches[0].quads[0];
    // Corners 0 and 2 lie opposite each other, so their difference gives the full width and
    // height.
    EXPECT_NEAR(quad.corners[2].position.x - quad.corners[0].position.x, size.width, 1e-3);
    EXPECT_NEAR(quad.corners[2].position.y - quad.corners[0].position.y, size.height, 1e-3);

    // Outputs smaller than the design keep the pixels of scale 1.
    director().setOutputSize(Size(270, 480));
    step();
    EXPECT_EQ(label->getTexture()->getContentSize(), size);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelReportedOnce) {
    LogCapture log;
    // Creating a label must succeed even when its font file does not exist. Two labels with
    // different texts and sizes share the missing file, so the single report below has to go by
    // file.
    Label* a = Label::createWithTTF("Score", "fonts/Missing.ttf", 35);
    Label* b = Label::createWithTTF("Target 1", "fonts/Missing.ttf", 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    scene()->addChild(a);
    scene()->addChild(b);
    step();
    EXPECT_EQ(a->getContentSize(), Size::kZero);
    EXPECT_EQ(b->getContentSize(), Size::kZero);
    EXPECT_EQ(counts().getLastFrame().quads, 0u);
    EXPECT_EQ(log.errorCount("fonts/Missing.ttf"), 1u);
}
