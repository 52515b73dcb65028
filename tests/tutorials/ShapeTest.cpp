/*
 * Pins down how shapes answer hit tests, how a composite holds its members and which nodes getNode
 * builds for them. Shapes are made with create() and never released by hand, so the autorelease
 * pool owns them until it is drained after each test. A composite adds a reference of its own to
 * every member, which the reference counts make visible.
 */
#include <gtest/gtest.h>

#include "common/CircleNode.h"
#include "common/RectangleNode.h"
#include "engine/base/EngineObject.h"
#include "tutorials/CircleShape.h"
#include "tutorials/CompositeShape.h"
#include "tutorials/RectangleShape.h"

namespace {
struct ShapeTest : ::testing::Test {
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(ShapeTest, EdgesOfRectanglesAndCircles) {
    // The arguments are x, y, width and height, so the right edge lies at 10 + 70 = 80 and the top
    // at 20 + 70 = 90. Left and bottom edges belong to the rectangle, right and top do not, while
    // a circle includes its rim.
    RectangleShape* rectangle = RectangleShape::create(10, 20, 70, 70);
    CircleShape* circle = CircleShape::create(Point(0, 0), 25);
    struct Case {
        const Shape* shape;
        Point p;
        bool inside;
    } cases[] = {
        {rectangle, {10, 20}, true},         // bottom-left corner
        {rectangle, {79.99f, 89.99f}, true},
        {rectangle, {80, 50}, false},        // right edge
        {rectangle, {50, 90}, false},        // top edge
        {rectangle, {9.99f, 50}, false},
        {circle, {25, 0}, true},             // on the rim
        {circle, {-15, -20}, true},          // on the rim, 3-4-5
        {circle, {18, 18}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shape->containPoint(c.p), c.inside) << c.p.x << ", " << c.p.y;
    // A plain Shape contains no point, not even the origin.
    EXPECT_FALSE(Shape().containPoint(Point(0, 0)));
}

TEST_F(ShapeTest, CompositeHoldsItsMembersAndAnswersForAny) {
    RectangleShape* left = RectangleShape::create(Rect(0, 0, 10, 10));
    CircleShape* right = CircleShape::create(30, 5, 5);
    // The typed null adds no member, so three arguments give two shapes.
    CompositeShape* both = CompositeShape::create(left, right, static_cast<Shape*>(nullptr));
    ASSERT_EQ(both->getShapes().size(), 2u);
    // One reference belongs to the pool and one to the composite; clear() below gives back only
    // the second, so left stays usable.
    EXPECT_EQ(left->getReferenceCount(), 2u);
    EXPECT_TRUE(both->containPoint(Point(5, 5)));
    EXPECT_TRUE(both->containPoint(Point(30, 9)));
    EXPECT_FALSE(both->containPoint(Point(20, 5)));

    both->addShape(nullptr);
    EXPECT_EQ(both->getShapes().size(), 2u);
    both->clear();
    EXPECT_EQ(left->getReferenceCount(), 1u);
    EXPECT_FALSE(both->containPoint(Point(5, 5)));

    CompositeShape* none = CompositeShape::create(static_cast<Shape*>(nullptr));
    EXPECT_TRUE(none->getShapes().empty());
    EXPECT_FALSE(none->containPoint(Point(0, 0)));
}

TEST_F(ShapeTest, PicturesCoverTheShapes) {
    const Color3B red(255, 0, 0);
    SceneNode* square = RectangleShape::create(10, 20, 70, 40)->getNode(red, 100);
    auto* rectangle = dynamic_cast<RectangleNode*>(square);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->getPosition(), Point(10, 20));
    EXPECT_EQ(rectangle->getContentSize(), Size(70, 40));
    EXPECT_TRUE(rectangle->isSolid());
    EXPECT_EQ(rectangle->getColor(), red);
    EXPECT_EQ(rectangle->getOpacity(), 100);

    auto* small = dynamic_cast<CircleNode*>(CircleShape::create(5, 6, 8)->getNode(red, 50));
    auto* large = dynamic_cast<CircleNode*>(CircleShape::create(5, 6, 25)->getNode(red, 50));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->getPosition(), Point(5, 6));
    // The segment length depends on the radius: 8 gives 1 pixel per segment and 25 gives 3.
    EXPECT_FLOAT_EQ(small->getPixelsPerSegment(), 1);
    EXPECT_FLOAT_EQ(large->getPixelsPerSegment(), 3);
    EXPECT_EQ(large->getOpacity(), 50);

    CompositeShape* both = CompositeShape::create(RectangleShape::create(0, 0, 1, 1), CircleShape::create(0, 0, 1),
                                                  static_cast<Shape*>(nullptr));
    SceneNode* group = both->getNode(red, 255);
    ASSERT_EQ(group->getChildrenCount(), 2u);
    // The children follow the order in which the members were given.
    EXPECT_NE(dynamic_cast<RectangleNode*>(group->getChildren()[0]), nullptr);
    EXPECT_NE(dynamic_cast<CircleNode*>(group->getChildren()[1]), nullptr);
    // A plain Shape has no picture, so callers of getNode must expect null.
    EXPECT_EQ(Shape().getNode(red, 255), nullptr);
}
}  // namespace
