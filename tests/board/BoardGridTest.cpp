/*
 * Checks the board's grid: where cells lie, which cell a touch means, which kinds may lie side by
 * side, how a column closes its gaps, which praise picture a cut earns and what is drawn when the
 * stage's table has no fruit to give. Tests build a board from a text picture or deal one from a
 * stage's weights, then ask it directly or let time run and look again. Those that make several
 * boards take the old one off the scene before the next. Rows count from the bottom and columns
 * from the left.
 */
#include "support/BoardPlayFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace {
const std::vector<std::string> FILLER(7, ".......");

// A null item is of no kind, so the result of getItem can be passed in without a check of its own.
bool isKind(const Item* item, const ItemType& kind) { return item && item->getItemType()->is(kind); }
}  // namespace

TEST_F(BoardPlayTest, GridGeometryAndTouchLookup) {
    build(FILLER);
    EXPECT_EQ(board->getContentSize(), Size(490, 490));
    EXPECT_EQ(board->getCellCentre(0, 0), Point(35, 35));
    EXPECT_EQ(board->getCellCentre(6, 6), Point(455, 455));
    // Cells are 70 points wide and the board's corner lies at (25, 100). Row 2, column 3 has its
    // centre at x = 3 * 70 + 35 = 245 and y = 2 * 70 + 35 = 175; the row gives y and the column x.
    EXPECT_EQ(board->getWorldPosition(2, 3), Point(25 + 245, 100 + 175));
    EXPECT_EQ(board->getWorldPosition(2 * 7 + 3), board->getWorldPosition(2, 3));
    EXPECT_EQ(board->getItem(6, 6)->getPosition(), Point(455, 455));

    struct Case {
        Point boardPoint;
        bool anywhere;
        bool found;
        int row, column;
    };
    // Without anywhere, a touch near a border between cells finds nothing. With it the band is
    // ignored and touches a little outside count too: on the right the reach ends 20 points past
    // the edge, so 509 gives column 6 and 510, which is 490 + 20, gives nothing.
    const Case cases[] = {
        {{70, 35}, false, false, 0, 0},  // in the band along a cell border
        {{76, 35}, false, true, 0, 1},   {{70, 35}, true, true, 0, 1},
        // The band is 5 points either side of the border: 65 to 74.99.
        {{64, 35}, false, true, 0, 0},   {{65, 35}, false, false, 0, 0},
        {{74, 35}, false, false, 0, 0},  {{75, 35}, false, true, 0, 1},
        {{35, 144}, false, false, 0, 0}, {{35, 145}, false, true, 2, 0},
        {{35, 140}, false, false, 0, 0},  // the band along a row border
        {{-15, 500}, true, true, 6, 0},   // the grown board clamps to the edge cells
        {{509, 35}, true, true, 0, 6},   {{510, 35}, true, false, 0, 0},
        {{35, -21}, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        Touch* touch = new Touch(0, board->getWorldPosition() + c.boardPoint);
        // -1 is no valid cell, so the checks below can tell that a failed lookup left both outputs
        // untouched.
        int row = -1;
        int column = -1;
        bool found = board->getCellPosition(touch, row, column, c.anywhere);
        touch->release();
        SCOPED_TRACE(testing::Message() << "(" << c.boardPoint.x << ", " << c.boardPoint.y << ") anywhere "
                                        << c.anywhere);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(row, c.found ? c.row : -1);
        EXPECT_EQ(column, c.found ? c.column : -1);
    }
}

TEST_F(BoardPlayTest, PlacementKeepsPeachesAwayFromCrabApplesAndHourglasses) {
    // The first line is the top row, row 6. That puts the peach at (3,3), the hourglass at (2,5)
    // and the crab-apple at (1,1).
    build({
        ".......",
        ".......",
        ".......",
        "...P...",
        ".....H.",
        ".X.....",
        ".......",
    });
    struct Case {
        const ItemType* kind;
        int row, column;
        bool allowed;
    };
    // The rule looks at the cells below, to the left and to the right of the place asked about.
    const Case cases[] = {
        {&ItemType::PEACH, 4, 3, true},        // on a peach
        {&ItemType::CRAB_APPLE, 4, 3, false},  // a peach below
        {&ItemType::HOURGLASS, 3, 4, false},   // a peach on the left
        {&ItemType::CRAB_APPLE, 3, 2, false},  // a peach on the right
        {&ItemType::CRAB_APPLE, 2, 3, true},   // the peach above is not looked at
        {&ItemType::PEACH, 2, 1, false},       // a crab-apple below
        {&ItemType::PEACH, 1, 2, false},       // a crab-apple on the left
        {&ItemType::PEACH, 2, 2, true},        // only diagonal to the crab-apple
        {&ItemType::PEACH, 2, 4, false},       // an hourglass on the right
        {&ItemType::BANANA, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind->getName() << " at " << c.row << "," << c.column);
        EXPECT_EQ(board->isPossibleToDropItem(c.kind, c.row, c.column), c.allowed);
    }
}

TEST_F(BoardPlayTest, RandomFillNeverPutsAPeachBesideACrabApple) {
    Stage stage =
        stageWith({{ItemType::BANANA.getID(), 1}, {ItemType::PEACH.getID(), 1}, {ItemType::CRAB_APPLE.getID(), 1}});
    auto conflict = [](const Item* a, const Item* b) {
        return (isKind(a, ItemType::PEACH) && isKind(b, ItemType::CRAB_APPLE)) ||
               (isKind(a, ItemType::CRAB_APPLE) && isKind(b, ItemType::PEACH));
    };
    int diagonalPairs = 0;
    // Seeding makes each of the five random deals repeatable, and the seed is printed with a
    // failure.
    for (long seed = 1; seed <= 5; ++seed) {
        srand48(seed);
        deal(stage, nullptr, false);
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) {
                const Item* item = board->getItem(row, column);
                // Looking only right and up still meets every pair of neighbours once, since the
                // left and lower ones were covered from the other cell.
                EXPECT_FALSE(conflict(item, board->getItem(row, column + 1))) << seed << ": " << row << "," << column;
                EXPECT_FALSE(conflict(item, board->getItem(row + 1, column))) << seed << ": " << row << "," << column;
                diagonalPairs += conflict(item, board->getItem(row + 1, column + 1));
            }
        }
        board->removeFromParent();
    }
    // Diagonal pairs are allowed. Finding some proves that both kinds were dealt close together,
    // so the checks above had something to catch.
    EXPECT_GT(diagonalPairs, 0);
}

TEST_F(BoardPlayTest, ClosingGapsMovesItemsDownAndDropsMarkedNewOnes) {
    // The count passed to onFruitBeCut decides whether the end of the fall is announced; the items
    // have to move either way.
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        events.events.clear();
        build(FILLER);
        // The three items above the gaps in column 3, held so that they can be recognised after
        // the move. The one in row 3 has one gap below it and drops to row 2; those in rows 5 and
        // 6 have two and drop to rows 3 and 4.
        auto moving = hold({{3, 3}, {5, 3}, {6, 3}});
        board->removeItem(2, 3);
        board->removeItem(4, 3);
        EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 2);
        board->onFruitBeCut(2, 3, count, 0);

        EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
        EXPECT_EQ(board->getItem(2, 3), moving[0].get());
        EXPECT_EQ(board->getItem(3, 3), moving[1].get());
        EXPECT_EQ(board->getItem(4, 3), moving[2].get());
        // The grid changes at once while the picture follows: the new item already owns the top
        // cell but starts 200 points above it, and it is not available until it has landed.
        Item* fresh = board->getItem(6, 3);
        EXPECT_EQ(fresh->getPosition(), board->getCellCentre(6, 3) + Point(0, 200));
        EXPECT_FALSE(fresh->isAvailable());
        EXPECT_TRUE(isKind(fresh, ItemType::WATERMELON));

        // The fall must still be going on after 0.25 s and be over after 0.35 s.
        seconds(0.25f);
        EXPECT_EQ(events.count("onItemsDidFall"), 0);
        seconds(0.1f);
        EXPECT_EQ(events.count("onItemsDidFall"), count > 0 ? 1 : 0);
        EXPECT_TRUE(fresh->isAvailable());
        for (int row = 2; row < kSize; ++row)
            EXPECT_EQ(board->getItem(row, 3)->getPosition(), board->getCellCentre(row, 3)) << row;
        board->removeFromParent();
    }
}

TEST_F(BoardPlayTest, PraisePictureFollowsCountTimesPeaches) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Frames told apart by where they sit on their sheet.
    const char* names[] = {"Nice.png", "Good.png", "Great.png", "Excellent.png"};
    for (int i = 0; i < 4; ++i)
        frames.addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 64.0f * i, 160, 64)), names[i]);
    build(FILLER);
    struct Case {
        int count, peaches;
        const char* frame;
    };
    // The score is count times peaches, or the count alone when there are none. Pictures change at
    // 6, 10, 14 and 18: 4 x 1 = 4 earns nothing, 7 x 2 = 14 is Great and 7 x 3 = 21 Excellent.
    const Case cases[] = {
        {5, 0, nullptr},      {4, 1, nullptr},     {6, 0, "Nice.png"},      {9, 0, "Nice.png"},
        {10, 0, "Good.png"},  {13, 0, "Good.png"}, {14, 0, "Great.png"},    {7, 2, "Great.png"},
        {17, 0, "Great.png"}, {18, 0, "Excellent.png"}, {7, 3, "Excellent.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.peaches);
        board->onFruitBeCut(0, 0, c.count, c.peaches);
        auto* praise = static_cast<Sprite*>(board->getChildByTag(2));
        if (!c.frame) {
            EXPECT_EQ(praise, nullptr);
            continue;
        }
        ASSERT_NE(praise, nullptr);
        EXPECT_EQ(praise->getTextureRect(), frames.getSpriteFrameByName(c.frame)->getRect());
        EXPECT_FLOAT_EQ(praise->getScale(), 0.25f);
        // The praise has to be gone before the next case, which looks for a child with the same
        // tag.
        seconds(1.1f);
        EXPECT_EQ(board->getChildByTag(2), nullptr) << "removes itself";
    }
    // The cache is shared by the process, so these made-up frames must not stay for other tests.
    frames.removeAllSpriteFrames();
}

TEST_F(BoardPlayTest, DrawsAFruitWhereTheTableHasNone) {
    // A stage that weighs no kind still deals a full board.
    deal(Stage());
    EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
    Stage specials = stageWith({{ItemType::KNIFE.getID(), 1}, {ItemType::BANANA.getID(), 1}});
    deal(specials);
    for (int i = 0; i < 50; ++i) {
        // With bananas ruled out the table has only the knife left, which is no fruit. The draw
        // must then come from outside the table, and still not be a banana. Fifty draws, because
        // the choice is random.
        const ItemType* kind = board->getRandomFruit(ItemType::BANANA.getID());
        EXPECT_LE(kind->getID(), 9);
        EXPECT_NE(kind->getID(), ItemType::BANANA.getID());
    }
}
