/*
 * Pins down how ids and vectors map to the eight shared direction objects. Ids run
 * counter-clockwise from east, and three lookups turn a vector into a direction: by quarter turns,
 * by eighth turns, and by exact match between two cells. Each expectation compares against the
 * shared objects themselves or their names, with y growing towards north.
 */
#include <gtest/gtest.h>

#include "board/Direction.h"
#include "support/LogCapture.h"

namespace {
struct VectorCase {
    Point v;
    const Direction* expected;
};

// Turns a null result into the text "null", so a failed lookup shows up as a string mismatch and
// not as a crash on getName().
const char* nameOf(const Direction* d) { return d ? d->getName() : "null"; }
}  // namespace

TEST(Direction, CatalogueAndSides) {
    struct Row {
        const Direction* d;
        const char* name;
        bool horizontal, vertical, left, right, top, bottom;
    };
    // The row index is the id, so the order here must stay that of the catalogue. Diagonals answer
    // false to all six side questions: East-North is neither a right side nor a top side.
    const Row rows[] = {
        {&Direction::EAST, "East", true, false, false, true, false, false},
        {&Direction::EAST_NORTH, "East-North", false, false, false, false, false, false},
        {&Direction::NORTH, "North", false, true, false, false, true, false},
        {&Direction::WEST_NORTH, "West-North", false, false, false, false, false, false},
        {&Direction::WEST, "West", true, false, true, false, false, false},
        {&Direction::WEST_SOUTH, "West-South", false, false, false, false, false, false},
        {&Direction::SOUTH, "South", false, true, false, false, false, true},
        {&Direction::EAST_SOUTH, "East-South", false, false, false, false, false, false},
    };
    for (int id = 0; id < Direction::kCount; ++id) {
        const Row& row = rows[id];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Direction::getDirection(id), row.d);
        EXPECT_EQ(row.d->getID(), id);
        EXPECT_STREQ(row.d->getName(), row.name);
        EXPECT_EQ(row.d->isHorizontal(), row.horizontal);
        EXPECT_EQ(row.d->isVertical(), row.vertical);
        EXPECT_EQ(row.d->isLeftSide(), row.left);
        EXPECT_EQ(row.d->isRightSide(), row.right);
        EXPECT_EQ(row.d->isTopSide(), row.top);
        EXPECT_EQ(row.d->isBottomSide(), row.bottom);
    }
}

TEST(Direction, OutOfRangeIdGivesNull) {
    LogCapture log;
    EXPECT_EQ(Direction::getDirection(8), nullptr);
    EXPECT_EQ(Direction::getDirection(-1), nullptr);
    // One assertion is logged for each bad id, 8 just past the end and -1 just before the start.
    EXPECT_EQ(log.assertions().size(), 2u);
}

// Each direction owns a quarter turn centred on it, and a vector exactly on a border goes to the
// next direction counter-clockwise: (1, 1) is north and (1, -1) is east. (10, 9) is about 42
// degrees, still east, and (9, 10) about 48, already north. The negative zeros matter because
// atan2 gives minus pi for (-1, -0.0), which must still come out as west.
TEST(Direction, FourWayGoesCounterClockwiseOnDiagonals) {
    const VectorCase cases[] = {
        {{1, 0}, &Direction::EAST},    {{1, 1}, &Direction::NORTH},  {{0, 1}, &Direction::NORTH},
        {{-1, 1}, &Direction::WEST},   {{-1, 0}, &Direction::WEST},  {{-1, -1}, &Direction::SOUTH},
        {{0, -1}, &Direction::SOUTH},  {{1, -1}, &Direction::EAST},  {{0, 0}, &Direction::EAST},
        {{10, 9}, &Direction::EAST},   {{9, 10}, &Direction::NORTH}, {{-1, -0.0f}, &Direction::WEST},
        {{1, -0.0f}, &Direction::EAST}, {{5, -1e-6f}, &Direction::EAST},
    };
    for (const VectorCase& c : cases) {
        EXPECT_STREQ(nameOf(Direction::getDirection4(c.v)), c.expected->getName()) << c.v.x << "," << c.v.y;
    }
}

// Sectors are centred on their direction, so the first border lies at 22.5 degrees: (10, 4) is
// about 21.8 and stays east, while (10, 5) is about 26.6 and becomes East-North.
TEST(Direction, EightWaySectorsOf45Degrees) {
    const VectorCase cases[] = {
        {{1, 0}, &Direction::EAST},        {{1, 1}, &Direction::EAST_NORTH}, {{0, 1}, &Direction::NORTH},
        {{-1, 1}, &Direction::WEST_NORTH}, {{-1, 0}, &Direction::WEST},      {{-1, -1}, &Direction::WEST_SOUTH},
        {{0, -1}, &Direction::SOUTH},      {{1, -1}, &Direction::EAST_SOUTH}, {{0, 0}, &Direction::EAST},
        {{10, 4}, &Direction::EAST},       {{10, 5}, &Direction::EAST_NORTH}, {{10, -4}, &Direction::EAST},
        {{10, -5}, &Direction::EAST_SOUTH},
    };
    for (const VectorCase& c : cases) {
        EXPECT_STREQ(nameOf(Direction::getDirection8(c.v)), c.expected->getName()) << c.v.x << "," << c.v.y;
    }
}

// No rounding to the nearest direction happens here. A step such as (70, 69) or (-70, 1), and the
// empty step, falls back to east, so an east result alone does not prove that the target lies to
// the east.
TEST(Direction, StepBetweenCellsMustLieExactlyOnADirection) {
    const Point cell(105, 175);
    const VectorCase steps[] = {
        {{70, 0}, &Direction::EAST},        {{70, 70}, &Direction::EAST_NORTH}, {{0, 70}, &Direction::NORTH},
        {{-70, 70}, &Direction::WEST_NORTH}, {{-70, 0}, &Direction::WEST},      {{-70, -70}, &Direction::WEST_SOUTH},
        {{0, -70}, &Direction::SOUTH},      {{70, -70}, &Direction::EAST_SOUTH}, {{70, 69}, &Direction::EAST},
        {{0, 0}, &Direction::EAST},         {{-70, 1}, &Direction::EAST},
    };
    for (const VectorCase& c : steps) {
        EXPECT_STREQ(nameOf(Direction::getDirection(cell, cell + c.v)), c.expected->getName()) << c.v.x << "," << c.v.y;
    }
    EXPECT_EQ(Direction::getDirection(Point(0, 0), Point(70, 70)), &Direction::EAST_NORTH);
}
