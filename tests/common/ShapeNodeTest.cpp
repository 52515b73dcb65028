/*
 * Checks the geometry, draw calls, hit tests and parameter checks of the shape nodes. The fixture
 * replaces the director's render backend with a RecordingBackend, which counts like its base class
 * and also keeps the points of each primitive draw. drawAlone() puts a node's lower-left corner at
 * the origin, runs one frame and returns that frame's draws, while lastFrame() gives the matching
 * counters. The returned list belongs to the recorder and is emptied when the next frame begins,
 * so a test must finish with it before it draws again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/CircleNode.h"
#include "common/GridNode.h"
#include "common/LineNode.h"
#include "common/RectangleNode.h"
#include "common/RingNode.h"
#include "engine/render/CountingRenderBackend.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

// Counts like the headless backend and keeps each primitive draw as well.
class RecordingBackend : public CountingRenderBackend {
public:
    // Owns a copy of its points, because the array passed to drawPrimitives may belong to a node
    // that rebuilds it later.
    struct Draw {
        PrimitiveMode mode;
        std::vector<Point> points;
        Color4F color;
    };

    // Emptying the list here limits it to the draws of one frame. The base class is called as
    // well, or its counters would not follow.
    void beginFrame(const FrameInfo& frame, const Color4B& clear) override {
        CountingRenderBackend::beginFrame(frame, clear);
        draws.clear();
    }
    void drawPrimitives(PrimitiveMode mode, const Point* points, std::size_t count, const Color4F& color) override {
        CountingRenderBackend::drawPrimitives(mode, points, count, color);
        draws.push_back({mode, std::vector<Point>(points, points + count), color});
    }

    std::vector<Draw> draws;
};

class ShapeNodeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move, which leaves backend empty. The director owns the recorder from
        // then on, and this pointer only observes it.
        recorder_ = backend.get();
        director().setRenderBackend(std::move(backend));
    }

    // Draws one frame with `node` alone in the scene, its lower-left corner
    // at the world origin, so recorded points are in the node's own space.
    const std::vector<RecordingBackend::Draw>& drawAlone(SceneNode* node) {
        // A node that already has a parent is not added twice, so a test can change a shape and
        // draw it again. Nodes drawn earlier stay in the scene and are drawn too.
        if (!node->getParent()) scene()->addChild(node);
        // Set again on every call because a new size moves the anchor: a circle of radius 10 needs
        // (10, 10), one of radius 20 needs (20, 20).
        node->setPosition(node->getAnchorPointInPoints());
        step();
        return recorder_->draws;
    }

    const CountingRenderBackend::Counts& lastFrame() const { return recorder_->getLastFrame(); }

private:
    RecordingBackend* recorder_ = nullptr;
};

void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

float distance(const Point& a, const Point& b) { return (a - b).length(); }

}  // namespace

TEST_F(ShapeNodeTest, SegmentCountsFollowRadiusAndPixelsPerSegment) {
    struct Case {
        float radius;
        float pixelsPerSegment;
        int segments;
    };
    // The counts fit a rim length cut to a whole number, divided by the density and rounded up.
    // Radius 25 gives 157 / 3 = 52.3, hence 53; radius 35 gives 219 / 3 = 73 exactly, where the
    // uncut 219.9 would have led to 74.
    const std::vector<Case> cases = {
        {25, 3, 53}, {35, 3, 73}, {10, 1, 62}, {100, 3, 210},
        // Too small a rim for a shape still gets a triangle.
        {0.1f, 3, 3}, {0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.pixelsPerSegment);
        EXPECT_EQ(CircleNode::create(c.radius, c.pixelsPerSegment, true)->getNumberOfSegments(), c.segments);
        // A ring takes its count from the radius it is created with, the middle of its band, so it
        // matches a circle of that radius whatever the thickness.
        EXPECT_EQ(RingNode::create(c.radius, 4, c.pixelsPerSegment, false)->getNumberOfSegments(), c.segments);
    }
}

TEST_F(ShapeNodeTest, SegmentSettersKeepRadiusDensityAndCountInStep) {
    CircleNode* circle = CircleNode::create(10, 1, true);
    EXPECT_EQ(circle->getContentSize(), Size(20, 20));
    EXPECT_EQ(circle->getAnchorPoint(), Point(0.5f, 0.5f));
    circle->setNumberOfSegments(31);
    // Setting the count recomputes the density from the uncut rim: 62.83 / 31 = 2.0268.
    EXPECT_NEAR(circle->getPixelsPerSegment(), 2.0268f, 1e-4f);
    circle->setRadius(25);
    // A new radius keeps the density and recomputes the count: 157 / 2.0268 = 77.5, rounded up to
    // 78.
    EXPECT_EQ(circle->getNumberOfSegments(), 78);  // from the present 2.03 pixels per segment
    EXPECT_EQ(circle->getContentSize(), Size(50, 50));
    circle->setPixelsPerSegment(3);
    EXPECT_EQ(circle->getNumberOfSegments(), 53);
}

TEST_F(ShapeNodeTest, InvalidShapeParametersAreRefusedNotDividedBy) {
    LogCapture capture;
    EXPECT_EQ(CircleNode::create(10, 0, true), nullptr);
    EXPECT_EQ(CircleNode::create(-1, 3, true), nullptr);
    EXPECT_EQ(RingNode::create(10, -2, 3, true), nullptr);
    // NaN compares false with everything, so a check written only as "less than or equal to zero"
    // would let it through.
    EXPECT_EQ(RingNode::create(10, 2, std::nanf(""), true), nullptr);
    EXPECT_EQ(GridNode::create(-1, 3, 10), nullptr);
    EXPECT_EQ(GridNode::create(3, 3, -10), nullptr);
    EXPECT_EQ(GridNode::create(GridNode::kMaxCells + 1, 3, 10), nullptr);

    CircleNode* circle = CircleNode::create(10, 1, true);
    circle->setPixelsPerSegment(0);
    circle->setNumberOfSegments(2);
    circle->setRadius(-5);
    // The refused setters must leave the circle as it was: 62 segments at radius 10.
    EXPECT_EQ(circle->getNumberOfSegments(), 62);
    EXPECT_EQ(circle->getRadius(), 10);
    // Seven refused creates and three refused setters, one assertion each.
    EXPECT_EQ(capture.assertions().size(), 10u);
}

TEST_F(ShapeNodeTest, SolidCircleIsAFanFromTheCentreClosedOnItsFirstRimPoint) {
    CircleNode* circle = CircleNode::create(25, 3, true);
    const auto& draws = drawAlone(circle);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, PrimitiveMode::TriangleFan);
    const std::vector<Point>& p = draws[0].points;
    // The centre, 53 rim points and the first rim point once more, without which the fan would
    // lack its last triangle.
    ASSERT_EQ(p.size(), 55u);
    const Point centre(25, 25);
    EXPECT_EQ(p[0], centre);
    expectNear(p[1], Point(50, 25));  // angle 0 points right
    expectNear(p[54], p[1]);
    // Counter-clockwise from there.
    float angle = 2 * 3.14159265f * 13 / 53;
    // Index 0 is the centre and index 1 lies at angle 0, so index 14 is 13 segments round the rim.
    expectNear(p[14], centre + Point(std::cos(angle), std::sin(angle)) * 25);
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_NEAR(distance(p[i], centre), 25, 1e-3f);
    EXPECT_EQ(lastFrame().primitiveBatches, 1u);
    EXPECT_EQ(lastFrame().primitiveVertices, 55u);

    circle->setSolid(false);
    // This frame refills the same list that draws refers to, so p must not be read from here on.
    const auto& outline = drawAlone(circle);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].mode, PrimitiveMode::LineLoop);
    // A line loop closes itself, so the outline needs neither the centre nor a repeated point.
    ASSERT_EQ(outline[0].points.size(), 53u);
    expectNear(outline[0].points[0], Point(50, 25));
}

TEST_F(ShapeNodeTest, CircleVertexArrayIsBuiltOnChangeGrowsAndIsNeverShrunk) {
    CircleNode* circle = CircleNode::create(10, 1, true);
    EXPECT_EQ(circle->getVertices(), nullptr);  // nothing built before the first draw
    drawAlone(circle);
    const Point* array = circle->getVertices();
    // Sized for the larger, solid form: 62 rim points, the centre and the closing point.
    EXPECT_EQ(circle->getVertexCapacity(), 64);

    circle->setSolid(false);
    drawAlone(circle);
    circle->setSolid(true);
    drawAlone(circle);
    // Switching between solid and outline reuses the array, since the outline never needs more
    // points than the fan.
    EXPECT_EQ(circle->getVertices(), array);
    EXPECT_EQ(circle->getVertexCapacity(), 64);

    circle->setRadius(20);  // 125 segments
    drawAlone(circle);
    // The new fan needs 125 + 2 points, more than the 64 available, so the array grows.
    EXPECT_EQ(circle->getVertexCapacity(), 127);
    circle->setRadius(5);
    const auto& draws = drawAlone(circle);
    EXPECT_EQ(circle->getVertexCapacity(), 127);
    // The radius of 5 needs only 31 + 2 points while the capacity stays at 127, so the number
    // drawn must come from the segment count and not from the array's size.
    EXPECT_EQ(draws[0].points.size(), static_cast<std::size_t>(circle->getNumberOfSegments() + 2));
    EXPECT_NEAR(distance(draws[0].points[1], Point(5, 5)), 5, 1e-3f);
}

TEST_F(ShapeNodeTest, RingSolidIsOneStripAndItsOutlineTwoLoops) {
    // The band lies evenly about radius 35: 35 - 25 = 10 inside and 35 + 25 = 60 outside, which
    // makes the content 120 wide.
    RingNode* ring = RingNode::create(35, 50, 3, true);
    EXPECT_EQ(ring->getInnerRadius(), 10);
    EXPECT_EQ(ring->getContentSize(), Size(120, 120));
    const Point centre(60, 60);

    const auto& solid = drawAlone(ring);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].mode, PrimitiveMode::TriangleStrip);
    const std::vector<Point>& p = solid[0].points;
    // One inner and outer pair per segment plus the first pair again to close the strip: 148
    // points. Even indices lie on the inner rim, odd ones on the outer.
    ASSERT_EQ(p.size(), 2u * 73 + 2);
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(distance(p[i], centre), i % 2 ? 60 : 10, 1e-3f);
    expectNear(p[0], Point(70, 60));
    expectNear(p[146], p[0]);
    expectNear(p[147], p[1]);

    ring->setSolid(false);
    const auto& outline = drawAlone(ring);
    ASSERT_EQ(outline.size(), 2u);
    for (std::size_t loop = 0; loop < 2; ++loop) {
        EXPECT_EQ(outline[loop].mode, PrimitiveMode::LineLoop);
        ASSERT_EQ(outline[loop].points.size(), 73u);
        EXPECT_NEAR(distance(outline[loop].points[5], centre), loop ? 60 : 10, 1e-3f);
    }
    // Two loops of 73 points, with no pair repeated.
    EXPECT_EQ(lastFrame().primitiveVertices, 146u);

    // The middle radius is unchanged, so the count stays at 73; the outer rim moves in to 35 + 5 =
    // 40, and the centre with it to (40, 40).
    ring->setThickness(10);
    EXPECT_EQ(ring->getNumberOfSegments(), 73);
    EXPECT_EQ(ring->getContentSize(), Size(80, 80));
    EXPECT_NEAR(distance(drawAlone(ring)[1].points[0], Point(40, 40)), 40, 1e-3f);
}

TEST_F(ShapeNodeTest, RoundHitTestsMeasureFromThePositionInTheParent) {
    RingNode* ring = RingNode::create(35, 50, 3, true);
    ring->setPosition(100, 100);
    CircleNode* circle = CircleNode::create(20, 3, true);
    circle->setPosition(100, 100);
    // A band wider than its diameter fills the middle instead of wrapping.
    RingNode* disc = RingNode::create(10, 40, 3, true);
    disc->setPosition(100, 100);
    struct Case {
        Point at;
        bool inRing;
        bool inCircle;
        bool inDisc;
    };
    // Distances are taken from (100, 100) and both rims count as inside: the ring holds 10 and 60
    // but not 9 or 61, the circle holds 20 but not 21. The disc reaches to 10 + 20 = 30.
    const std::vector<Case> cases = {
        {Point(100, 100), false, true, true}, {Point(109, 100), false, true, true},
        {Point(110, 100), true, true, true},  {Point(100, 120), true, true, true},
        {Point(100, 121), true, false, true}, {Point(160, 100), true, false, false},
        {Point(161, 100), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(ring->containsPoint(c.at), c.inRing);
        EXPECT_EQ(circle->containsPoint(c.at), c.inCircle);
        EXPECT_EQ(disc->containsPoint(c.at), c.inDisc);
    }
}

TEST_F(ShapeNodeTest, RectangleFillsOrOutlinesItsContentSize) {
    RectangleNode* rect = RectangleNode::create(true);
    EXPECT_EQ(rect->getContentSize(), Size::kZero);
    rect->setWidth(80);
    rect->setHeight(30);
    EXPECT_EQ(rect->getContentSize(), Size(80, 30));

    // Listed in order round the edge, so the same four points serve as a fan when solid and as a
    // loop when outlined.
    const std::vector<Point> corners = {{0, 0}, {0, 30}, {80, 30}, {80, 0}};
    const auto& solid = drawAlone(rect);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0].mode, PrimitiveMode::TriangleFan);
    EXPECT_EQ(solid[0].points, corners);

    rect->setSolid(false);
    const auto& outline = drawAlone(rect);
    EXPECT_EQ(outline[0].mode, PrimitiveMode::LineLoop);
    EXPECT_EQ(outline[0].points, corners);
    EXPECT_EQ(lastFrame().primitiveBatches, 1u);
    EXPECT_EQ(lastFrame().primitiveVertices, 4u);

    struct Case {
        Point at;
        bool inside;
    };
    // drawAlone() left the lower-left corner at the origin, so these points can be read as the
    // rectangle's own coordinates. Its edges and corners count as inside.
    for (const Case& c : std::vector<Case>{{{0, 0}, true},
                                           {{80, 30}, true},
                                           {{40, 15}, true},
                                           {{80.5f, 15}, false},
                                           {{40, -0.5f}, false}}) {
        EXPECT_EQ(rect->containsPoint(c.at), c.inside) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(ShapeNodeTest, ColourIsTheDisplayedColourAndOpacityAndReversesToItsComplement) {
    RectangleNode* rect = RectangleNode::create(true);
    rect->setContentSize(Size(10, 10));
    rect->setColor(Color3B(255, 0, 255));
    rect->setOpacity(64);
    Color4F drawn = drawAlone(rect)[0].color;
    EXPECT_FLOAT_EQ(drawn.r, 1);
    EXPECT_FLOAT_EQ(drawn.g, 0);
    EXPECT_FLOAT_EQ(drawn.b, 1);
    EXPECT_FLOAT_EQ(drawn.a, 64 / 255.0f);

    RectangleNode* white = RectangleNode::create(false);
    // getReverseColor() only computes the complement and leaves the node white; reverseColor()
    // applies it.
    EXPECT_EQ(white->getReverseColor(), Color3B::kBlack);
    EXPECT_EQ(white->getColor(), Color3B::kWhite);
    white->reverseColor();
    EXPECT_EQ(white->getColor(), Color3B::kBlack);
    LineNode* line = LineNode::create();
    line->setColor(Color3B(10, 200, 30));
    line->reverseColor();
    // Each channel becomes 255 minus itself: 10 to 245, 200 to 55, 30 to 225. Doing it twice
    // restores the original.
    EXPECT_EQ(line->getColor(), Color3B(245, 55, 225));
    line->reverseColor();
    EXPECT_EQ(line->getColor(), Color3B(10, 200, 30));
}

TEST_F(ShapeNodeTest, GridDrawsOnePointLinesAroundItsCellsInOneBatch) {
    GridNode* grid = GridNode::create(3, 2, 10, 20);
    // Each line takes one point beside its cells, so columns repeat every 11 points and rows every
    // 21: 3 * 11 + 1 = 34 by 2 * 21 + 1 = 43.
    EXPECT_EQ(grid->getContentSize(), Size(34, 43));
    const auto& draws = drawAlone(grid);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, PrimitiveMode::Lines);
    const std::vector<Point> expected = {
        {0, 0},  {33, 0},  {0, 21}, {33, 21}, {0, 42}, {33, 42},                       // rows + 1 across
        {0, 0},  {0, 42},  {11, 0}, {11, 42}, {22, 0}, {22, 42}, {33, 0}, {33, 42},    // columns + 1 up
    };
    EXPECT_EQ(draws[0].points, expected);

    // Far beyond 63 rows and columns.
    GridNode* large = GridNode::create(100, 80, 2);
    drawAlone(large);
    // The first grid is still in the scene, so its 14 points are added to the 162 and 202 of the
    // large one.
    EXPECT_EQ(lastFrame().primitiveVertices, 2u * 81 + 2u * 101 + expected.size());
}

TEST_F(ShapeNodeTest, LineDrawsOneSegmentBetweenItsEnds) {
    // A new line has both ends at zero until they are set; the points are then drawn in the order
    // start, end.
    LineNode* line = LineNode::create();
    EXPECT_EQ(line->getStartPosition(), Point::kZero);
    EXPECT_EQ(line->getEndPosition(), Point::kZero);
    line->setStartPosition(Point(5, 6));
    line->setEndPosition(Point(70, 8));
    const auto& draws = drawAlone(line);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].mode, PrimitiveMode::Lines);
    EXPECT_EQ(draws[0].points, (std::vector<Point>{{5, 6}, {70, 8}}));
}

TEST_F(ShapeNodeTest, ShapesDrawAtTheirGlobalZOrder) {
    RectangleNode* top = RectangleNode::create(true);
    top->setContentSize(Size(1, 1));
    top->setGlobalZOrder(5);
    LineNode* bottom = LineNode::create(Point(1, 1), Point(2, 2));
    // Added first on purpose: in plain child order the rectangle would be drawn before the line,
    // and only its global z order of 5 moves it last. The primitive modes tell the two draws
    // apart.
    scene()->addChild(top);
    scene()->addChild(bottom);
    const auto& draws = drawAlone(bottom);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mode, PrimitiveMode::Lines);
    EXPECT_EQ(draws[1].mode, PrimitiveMode::TriangleFan);
}
