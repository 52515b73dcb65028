#include <gtest/gtest.h>

#include "engine/render/FontRasterizer.h"
#include "engine/scene/Label.h"
#include "support/LogCapture.h"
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
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));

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
    EXPECT_EQ(first->getContentSize(), label->getContentSize());

    label->setString("10");
    label->setTextColor(label->getTextColor());
    label->setColor(Color3B::RED);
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

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelReportedOnce) {
    LogCapture log;
    Label* a = Label::createWithTTF("Score", "fonts/Missing.ttf", 35);
    Label* b = Label::createWithTTF("Target 1", "fonts/Missing.ttf", 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    scene()->addChild(a);
    scene()->addChild(b);
    step();
    EXPECT_EQ(a->getContentSize(), Size::ZERO);
    EXPECT_EQ(b->getContentSize(), Size::ZERO);
    EXPECT_EQ(counts().getLastFrame().quads, 0u);
    EXPECT_EQ(log.errorCount("fonts/Missing.ttf"), 1u);
}
