#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "sdl/PictureTestSupport.h"

namespace {
// Flat-colour geometry drawn through the custom-drawing path.
class ShapeNode : public SceneNode {
public:
    static ShapeNode* create(PrimitiveMode mode, std::vector<Point> points, const Color4F& color) {
        auto* node = new ShapeNode();
        node->mode_ = mode;
        node->points_ = std::move(points);
        node->color_ = color;
        node->init();
        // Hands the creating reference to the engine's pool, so callers add the node to a scene to
        // keep it and never delete it.
        node->autorelease();
        return node;
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override {
        // The transform is copied because the command may run after draw() has returned. The node
        // and the renderer are held by address, so both must outlive the queued command.
        renderer.addCustomCommand(getGlobalZOrder(), [this, &renderer, transform] {
            renderer.drawPrimitives(mode_, points_.data(), points_.size(), color_, transform);
        });
    }

private:
    PrimitiveMode mode_ = PrimitiveMode::Triangles;
    std::vector<Point> points_;
    Color4F color_;
};

// The same colour as the fixture's clear colour, compared exactly: the faintest drawing over a
// pixel makes this false. Change both together.
bool isBackground(const Color4B& c) { return c == Color4B(40, 40, 48, 255); }

Sprite* addSprite(Scene* scene, const Point& position) {
    Sprite* sprite = Sprite::create("pictures/arrow.png");
    sprite->setPosition(position);
    scene->addChild(sprite);
    return sprite;
}
}  // namespace

TEST_F(PictureTest, SpritesFollowAnchorRotationFlipAndBlending) {
    Sprite* plain = addSprite(scene(), Point(8, 60));
    plain->setAnchorPoint(Point(0, 0));

    Sprite* turned = addSprite(scene(), Point(60, 48));
    turned->setRotation(30);
    turned->setScale(2);

    Sprite* flipped = addSprite(scene(), Point(150, 90));
    // With the upper right corner at (150, 90), the 24 x 16 arrow covers x 126 to 150 and y 74 to
    // 90, so the probe at (148, 76) is just inside its lower right corner.
    flipped->setAnchorPoint(Point(1, 1));
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);

    Sprite* glow = addSprite(scene(), Point(120, 24));
    glow->setScale(2);
    // Added after glow so that it is drawn over it and has something bright to add to.
    Sprite* added = addSprite(scene(), Point(128, 28));
    added->setBlendMode(BlendMode::Additive);
    added->setColor(Color3B(128, 128, 255));
    added->setOpacity(200);

    Image frame = renderFrame();
    // The lower-left anchor puts the arrow's bottom-left pixel at (8, 60):
    // its bottom row is the half-transparent yellow band.
    Color4B band = pixelAt(frame, 8, 60);
    // Half yellow over a background of 40 gives about (255 + 40) / 2 = 147, while bare background
    // stays far below 120.
    EXPECT_GT(band.r, 120);
    EXPECT_GT(band.g, 120);
    // Flipped both ways, the green mark sits at the lower right.
    Color4B mark = pixelAt(frame, 148, 76);
    EXPECT_GT(mark.g, 150);
    EXPECT_LT(mark.r, 60);
    expectMatchesApproved(frame, "sprites");
}

TEST_F(PictureTest, LabelWrapsCentredLinesWithAnOutline) {
    // The width is fixed at 120 and the height of 0 leaves the label to grow with its lines, which
    // the height check below relies on.
    Label* label = Label::createWithTTF("Tap and hold the bomb", "fonts/LeckerliOne-Regular.ttf", 20, Size(120, 0),
                                        TextHAlignment::Center, TextVAlignment::Top);
    // Stops here if the font cannot be loaded, before the pointer is used.
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 230, 120, 255));
    label->enableOutline(Color4B(200, 30, 30, 255), 2);
    label->setPosition(Point(80, 48));
    scene()->addChild(label);
    EXPECT_EQ(label->getContentSize().width, 120);
    EXPECT_GT(label->getContentSize().height, 40) << "the text needs two lines at this width";

    expectMatchesApproved(renderFrame(), "label");
}

TEST_F(PictureTest, FanStripAndLoopDrawInOneFlatColour) {
    // The first point is the hub shared by all triangles. The rim's first point, (50, 48), is
    // repeated at the end to close the hexagon: 8 points make 6 triangles.
    std::vector<Point> fan{{30, 48}, {50, 48}, {40, 65}, {20, 65}, {10, 48}, {20, 31}, {40, 31}, {50, 48}};
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleFan, fan, Color4F(1, 0.6f, 0.1f, 1)));
    // Each point after the second forms a triangle with the two before it, so 6 points make 4
    // triangles in one slanted band.
    std::vector<Point> strip{{70, 20}, {80, 40}, {90, 20}, {100, 40}, {110, 20}, {120, 40}};
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleStrip, strip, Color4F(0.2f, 0.8f, 0.4f, 1)));
    // Four corners are enough, since a line loop joins the last point to the first.
    std::vector<Point> loop{{70, 60}, {150, 60}, {150, 88}, {70, 88}};
    ShapeNode* outline = ShapeNode::create(PrimitiveMode::LineLoop, loop, Color4F(1, 1, 1, 0.5f));
    scene()->addChild(outline);

    Image frame = renderFrame();
    Color4B inside = pixelAt(frame, 30, 50);
    EXPECT_EQ(inside.r, 255);
    // 0.6 x 255 = 153; the strip's 0.2, 0.8 and 0.4 become 51, 204 and 102 in the same way.
    EXPECT_EQ(inside.g, 153);
    // The edge runs from (70, 20) to (80, 40), so at y = 38 the band begins at x = 79.
    EXPECT_TRUE(isBackground(pixelAt(frame, 72, 38))) << "left of the band's slanted edge";
    EXPECT_EQ(pixelAt(frame, 100, 30), Color4B(51, 204, 102, 255));
    expectMatchesApproved(frame, "primitives");
}

TEST_F(PictureTest, BarsShowTheirPercentageFromTheMidpoint) {
    struct Bar {
        float percentage;
        Point midpoint;
        Point rate;
    };
    const Bar bars[] = {
        {0, {0, 0}, {1, 0}},  {50, {0, 0}, {1, 0}},     {100, {0, 0}, {1, 0}},
        {50, {1, 0}, {1, 0}}, {50, {0.5f, 0.5f}, {1, 0}}, {30, {0, 0}, {0, 1}},
    };
    // Rows go down in steps of 15: 86, 71, 56, 41, 26 and 11. The probes at y = 71 therefore hit
    // the second bar.
    float y = 86;
    for (const Bar& bar : bars) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create("pictures/bar.png"));
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(bar.midpoint);
        timer->setBarChangeRate(bar.rate);
        timer->setPercentage(bar.percentage);
        timer->setPosition(Point(80, y));
        scene()->addChild(timer);
        y -= 15;
    }
    Image frame = renderFrame();
    // Row 2 (50 % from the left): the left end shows, the right end does not.
    EXPECT_FALSE(isBackground(pixelAt(frame, 55, 71)));
    // The probes lie 25 points either side of x = 80, where the bar is placed.
    EXPECT_TRUE(isBackground(pixelAt(frame, 105, 71)));
    expectMatchesApproved(frame, "progress-bars");
}

TEST_F(PictureTest, DesignSpaceIsScaledIntoTheViewportAndClippedToIt) {
    // An 80 x 80 design shown whole in the 160 x 96 frame: scale 1.2, bars
    // of 32 pixels left and right.
    Director::getInstance().setDesignResolutionSize(80, 80, ResolutionPolicy::ShowAll);
    // The design is drawn all over (the arrow leaves gaps), in the clear colour.
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleFan, {{0, 0}, {80, 0}, {80, 80}, {0, 80}},
                                        Color4F(40 / 255.0f, 40 / 255.0f, 48 / 255.0f, 1)),
                      -1);
    Sprite* cover = addSprite(scene(), Point(40, 40));
    cover->setScale(20);
    Sprite* corner = Sprite::create("pictures/arrow.png");
    corner->setAnchorPoint(Point(0, 0));
    scene()->addChild(corner, 1);

    Image frame = renderFrame();
    for (int y : {0, 50, 95}) {
        // The bars carry the picture's backdrop, not the clear colour.
        EXPECT_FALSE(isBackground(pixelAt(frame, 31, y))) << "left bar at " << y;
        EXPECT_FALSE(isBackground(pixelAt(frame, 128, y))) << "right bar at " << y;
        EXPECT_FALSE(isBackground(pixelAt(frame, 32, y))) << "inside at " << y;
        EXPECT_FALSE(isBackground(pixelAt(frame, 127, y))) << "inside at " << y;
    }
    // The arrow's 24 x 16 pixels become 28.8 x 19.2: its green mark (the top
    // 4 rows) reaches from 14.4 to 19.2 pixels up.
    Color4B mark = pixelAt(frame, 33, 17);
    EXPECT_GT(mark.g, 150);
    EXPECT_LT(mark.b, 60);
    // Scaled pictures are filtered, so the half-transparent bottom row
    // spreads over the two lowest rows of the viewport.
    int bandRed = std::max(pixelAt(frame, 33, 0).r, pixelAt(frame, 33, 1).r);
    EXPECT_GT(bandRed, 120) << "the yellow bottom row lands at the viewport's bottom";
}

TEST_F(PictureTest, BarsShowThePictureEnlargedSoftenedAndDimmed) {
    // An 80 x 80 design, red above and blue below, shown whole in the
    // 160 x 96 frame: its bars of 32 pixels take the colours beside them.
    Director::getInstance().setDesignResolutionSize(80, 80, ResolutionPolicy::ShowAll);
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleFan, {{0, 40}, {80, 40}, {80, 80}, {0, 80}},
                                        Color4F(1, 0, 0, 1)));
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleFan, {{0, 0}, {80, 0}, {80, 40}, {0, 40}},
                                        Color4F(0, 0, 1, 1)));

    Image frame = renderFrame();
    for (int x : {0, 16, 143, 159}) {
        Color4B upper = pixelAt(frame, x, 85), lower = pixelAt(frame, x, 10);
        EXPECT_GT(upper.r, 100) << "bar above the middle at x " << x;
        EXPECT_LT(upper.b, 40) << "bar above the middle at x " << x;
        EXPECT_GT(lower.b, 100) << "bar below the middle at x " << x;
        EXPECT_LT(lower.r, 40) << "bar below the middle at x " << x;
        // Dimmed, so that the picture stands in front.
        EXPECT_LT(upper.r, 200) << x;
        EXPECT_LT(lower.b, 200) << x;
    }
    // The picture itself is drawn as ever.
    EXPECT_EQ(pixelAt(frame, 40, 85), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(frame, 120, 10), Color4B(0, 0, 255, 255));
}

TEST_F(PictureTest, ABackgroundShortOfTheViewGoesOnInItsMirrorImage) {
    // An 80 x 80 design (1.2 pixels a point) and the arrow 48 points high in
    // the middle, from 19.2 to 76.8 pixels up: as a background (over twice
    // the view's width) it goes on above and below, the other way up.
    Director::getInstance().setDesignResolutionSize(80, 80, ResolutionPolicy::ShowAll);
    // How far apart two rows of the view (x 32 to 127) are, as the mean
    // difference of a channel, and how many of the first one's pixels are drawn.
    struct RowMatch {
        double difference;
        int drawn;
    };
    auto compareRows = [](const Image& frame, int y1, int y2) {
        RowMatch match{0, 0};
        for (int x = 32; x < 128; ++x) {
            Color4B a = pixelAt(frame, x, y1), b = pixelAt(frame, x, y2);
            match.difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            match.drawn += !isBackground(a);
        }
        match.difference /= 96 * 3;
        return match;
    };
    Sprite* background = addSprite(scene(), Point(40, 40));
    background->setScale(8, 3);
    Image frame = renderFrame();
    for (int k : {2, 5, 10, 15}) {
        RowMatch above = compareRows(frame, 77 + k, 76 - k);
        EXPECT_LT(above.difference, 12) << k << " rows above the top edge";
        RowMatch below = compareRows(frame, 19 - k, 20 + k);
        EXPECT_LT(below.difference, 12) << k << " rows below the bottom edge";
        EXPECT_GT(above.drawn + below.drawn, 10) << k;
    }

    // As wide as the view it is no background: the gaps stay clear.
    background->setScale(3, 3);
    frame = renderFrame();
    EXPECT_EQ(compareRows(frame, 80, 80).drawn, 0);
    EXPECT_EQ(compareRows(frame, 15, 15).drawn, 0);
}

TEST_F(PictureTest, BarsShowTheBackgroundWithoutWhatStandsBeforeIt) {
    // A background (the arrow, over twice the view's width) and a red
    // square in front of it filling the middle of the view.
    Director::getInstance().setDesignResolutionSize(80, 80, ResolutionPolicy::ShowAll);
    addSprite(scene(), Point(40, 40))->setScale(8, 6);
    scene()->addChild(ShapeNode::create(PrimitiveMode::TriangleFan, {{10, 10}, {70, 10}, {70, 70}, {10, 70}},
                                        Color4F(1, 0, 0, 1)));
    Image frame = renderFrame();
    EXPECT_EQ(pixelAt(frame, 80, 48), Color4B(255, 0, 0, 255));
    int red = 0, drawn = 0;
    for (int x : {0, 10, 20, 30, 129, 140, 150, 159})
        for (int y = 0; y < 96; y += 4) {
            Color4B c = pixelAt(frame, x, y);
            red += c.r > 100 && c.g < 60 && c.b < 60;
            drawn += !isBackground(c);
        }
    EXPECT_EQ(red, 0) << "the red square blurred into the bars";
    EXPECT_GT(drawn, 100) << "the bars show the background";
}

TEST_F(PictureTest, FadeHalfWayShowsTheOutgoingSceneHalfCovered) {
    Sprite* outgoing = addSprite(scene(), Point(50, 48));
    outgoing->setScale(3);
    Scene* incoming = Scene::create();
    Sprite* arriving = addSprite(incoming, Point(110, 48));
    arriving->setScale(3);
    Director::getInstance().replaceScene(TransitionFade::create(1, incoming, Color3B(255, 255, 255)));

    // A quarter of a second into a one-second fade: the outgoing scene is
    // half way to white, the incoming one not drawn yet.
    for (int frame = 0; frame < 14; ++frame) renderFrame();
    // The fifteenth step, 15 / 60 = 0.25 s. The picture is kept from this call because another one
    // would move the fade on.
    Image quarter = renderFrame();
    Color4B cover = pixelAt(quarter, 2, 2);
    // The corner is clear of the arrow, so it shows background turning white. Over 30 frames red
    // climbs by 215, about 7 a frame, and the margin of 12 allows for one frame of difference.
    EXPECT_NEAR(cover.r, (40 + 255) / 2, 12);
    expectMatchesApproved(quarter, "fade-quarter");

    // Brings the total to 75 frames, 1.25 s, safely past the end of the one-second fade.
    for (int frame = 0; frame < 60; ++frame) renderFrame();
    EXPECT_EQ(Director::getInstance().getRunningScene(), incoming);
    EXPECT_TRUE(isBackground(pixelAt(renderFrame(), 2, 2)));
}
