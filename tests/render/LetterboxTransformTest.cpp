#include <gtest/gtest.h>

#include "engine/render/LetterboxTransform.h"
#include "support/EngineFixture.h"

namespace {
struct FitCase {
    const char* name;
    Size output;
    float fit;
    Rect picture;
};

void expectNear(const Point& actual, const Point& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}
}  // namespace

using LetterboxTransformTest = EngineFixture;

// The desktop's view: 393 × 700 with the 540 × 960 design filling it and the
// overflow cropped, fitted into windows of other shapes.
TEST_F(LetterboxTransformTest, TheViewKeepsItsShapeCentredBetweenBars) {
    director().setFrameSize(Size(393, 700));
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::NoBorder);
    const FrameInfo view = director().getFrameInfo();
    const FitCase cases[] = {
        {"same size", {393, 700}, 1, {0, 0, 393, 700}},
        {"twice as dense", {786, 1400}, 2, {0, 0, 786, 1400}},
        {"wider: bars left and right", {1000, 700}, 1, {303.5f, 0, 393, 700}},
        {"taller: bars above and below", {393, 1000}, 1, {0, 150, 393, 700}},
        {"fullscreen 1920 x 1080", {1920, 1080}, 1080.0f / 700, {657.0f, 0, 606.0f, 1080}},
    };
    for (const FitCase& c : cases) {
        director().setOutputSize(c.output);
        const LetterboxTransform& viewport = director().getViewport();
        const FrameInfo& frame = director().getFrameInfo();
        EXPECT_NEAR(viewport.getFitScale(), c.fit, 1e-4) << c.name;
        EXPECT_NEAR(viewport.getPictureRect().origin.x, c.picture.origin.x, 0.5) << c.name;
        EXPECT_NEAR(viewport.getPictureRect().origin.y, c.picture.origin.y, 0.5) << c.name;
        EXPECT_NEAR(viewport.getPictureRect().size.width, c.picture.size.width, 0.5) << c.name;
        EXPECT_NEAR(viewport.getPictureRect().size.height, c.picture.size.height, 0.5) << c.name;
        EXPECT_EQ(frame.outputWidth, static_cast<int>(c.output.width)) << c.name;
        EXPECT_FLOAT_EQ(frame.scaleX, view.scaleX * c.fit) << c.name;
        // Nothing is drawn into the bars.
        EXPECT_NEAR(frame.clipX, c.picture.origin.x, 1) << c.name;
        EXPECT_NEAR(frame.clipWidth, c.picture.size.width, 1) << c.name;
        EXPECT_NEAR(frame.clipHeight, c.picture.size.height, 1) << c.name;
        // The centre of the design is the centre of the window, and back.
        Point centre = viewport.designToOutput(Point(270, 480));
        expectNear(centre, Point(c.output.width / 2, c.output.height / 2), c.name);
        expectNear(director().convertToDesign(centre), Point(270, 480), c.name);
    }
    // Back at the view's own size, the placement is exactly the view's.
    director().setOutputSize(Size(393, 700));
    const FrameInfo& same = director().getFrameInfo();
    EXPECT_EQ(same.scaleX, view.scaleX);
    EXPECT_EQ(same.viewportX, view.viewportX);
    EXPECT_EQ(same.viewportY, view.viewportY);
    EXPECT_EQ(same.clipWidth, view.clipWidth);
}

TEST_F(LetterboxTransformTest, ThePolicysOwnBarsStayInsideTheFittedView) {
    // Show-all of a square design in a portrait view leaves bars above and
    // below inside the view; a landscape window adds bars at the sides.
    director().setFrameSize(Size(400, 800));
    director().setDesignResolutionSize(100, 100, ResolutionPolicy::ShowAll);
    director().setOutputSize(Size(800, 800));
    const FrameInfo& frame = director().getFrameInfo();
    EXPECT_FLOAT_EQ(frame.scaleX, 4);
    EXPECT_EQ(frame.clipX, 200);
    EXPECT_EQ(frame.clipY, 200);
    EXPECT_EQ(frame.clipWidth, 400);
    EXPECT_EQ(frame.clipHeight, 400);
    expectNear(director().convertToDesign(Point(200, 600)), Point(0, 0), "lower left corner");
}

TEST_F(LetterboxTransformTest, AnOutputWithNoAreaKeepsTheLastOne) {
    LetterboxTransform viewport;
    FrameInfo view;
    view.outputWidth = 100;
    view.outputHeight = 200;
    viewport.setView(view);
    viewport.setOutputSize(200, 200);
    viewport.setOutputSize(0, 200);
    EXPECT_EQ(viewport.getFrameInfo().outputWidth, 200);
    EXPECT_FLOAT_EQ(viewport.getFitScale(), 1);
    // A view with no clip of its own is clipped to where it stands, so
    // nothing is drawn into the bars beside it.
    const FrameInfo& frame = viewport.getFrameInfo();
    EXPECT_EQ(frame.clipX, 50);
    EXPECT_EQ(frame.clipY, 0);
    EXPECT_EQ(frame.clipWidth, 100);
    EXPECT_EQ(frame.clipHeight, 200);
}
