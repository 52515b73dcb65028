/*
 * Plays boards built from seven-line pictures and checks the rules that act between items: ice
 * cracked by cuts, peaches meeting hourglasses, hourglasses running out, reshuffles and the hint.
 * The first line of a picture is row 6 and the last is row 0, so (0, 0) is the bottom-left cell. A
 * test builds a board, then drags or lets time pass, and compares the recorded events and the
 * cells with what it expects. When build() gets false as its last argument, the opening fall is
 * left for the test to play, and its onItemsDidFall heads the event list.
 */
#include <set>

#include "board/Hint.h"
#include "board/Linker.h"
#include "board/Shuffle.h"
#include "support/BoardPlayFixture.h"

namespace {
// Crab-apples, which never link, and three bananas none of which touches another.
const std::vector<std::string> kScatteredBananas = {"XXXXXXB", "XXXXXXX", "XXXXXXX", "XXXBXXX",
                                                    "XXXXXXX", "XXXXXXX", "BXXXXXX"};

// Sides and diagonals both count: (3, 3) touches (2, 4) but not (1, 3). An item also touches
// itself, so callers have to pass two different ones.
bool touching(const Item* a, const Item* b) {
    return std::abs(a->getRow() - b->getRow()) <= 1 && std::abs(a->getColumn() - b->getColumn()) <= 1;
}
}  // namespace

// Ice loses one level for each side neighbour that is cut; diagonal ones do not count. In the
// first case (1, 0) and (0, 1) lie beside the frozen (1, 1) while (0, 2) is diagonal, so 2 - 2
// leaves 0. In the second only (1, 0) lies beside it, and 2 - 1 leaves 1.
TEST_F(BoardPlayTest, HandCutsCrackTheIceOfSideNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<std::pair<int, int>> path;
        // Ice level after the cut. At 0 the banana is free, so the same number also decides
        // whether it can be linked and is available.
        int levelLeft;
    };
    // The frozen banana at (1, 1) starts at level 2.
    const Case cases[] = {
        {"two side neighbours cut",
         {".......", ".......", ".......", ".......", ".......", "BB.....", ".BB...."},
         {{1, 0}, {1, 1}, {0, 1}, {0, 2}},
         0},
        {"one side neighbour cut",
         {".......", ".......", ".......", ".......", "B......", "BB.....", "B......"},
         {{2, 0}, {1, 0}, {0, 0}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage = stageWith();
        // A cell's index is row * 7 + column, so this is cell 8. The ice has to be in the stage
        // before build() is given it.
        stage.setFrozenStatus(1 * 7 + 1, 2);
        build(c.picture, stage);
        // Holding a reference keeps the pointer valid for the checks after the cut, even if the
        // banana had wrongly been cut too.
        RefPtr<Item> frozen(board->getItem(1, 1));
        ASSERT_EQ(frozen->getFrozenLevel(), 2);

        finger.down(at(1, 1));  // cannot start a link
        EXPECT_EQ(board->getLinker()->getLinkerSize(), 0);
        finger.up();
        finger.down(at(c.path.front().first, c.path.front().second));
        // The first path crosses the frozen cell itself. The link goes on without it, since (1, 0)
        // and (0, 1) touch diagonally.
        for (std::size_t i = 1; i < c.path.size(); ++i) finger.move(at(c.path[i].first, c.path[i].second));
        EXPECT_FALSE(board->isInTouchStack(frozen.get())) << "cannot join one";
        finger.up();
        seconds(1);

        EXPECT_TRUE(onBoard(frozen.get()));
        EXPECT_EQ(frozen->getFrozenLevel(), c.levelLeft);
        EXPECT_EQ(frozen->canBeLinked(), c.levelLeft == 0);
        EXPECT_EQ(frozen->isAvailable(), c.levelLeft == 0);
        board->removeFromParent();
    }
}

// Only where the peach comes to rest matters. In the diagonal case it falls past (1, 0), right
// beside the hourglass at (1, 1), but ends at (0, 0), which touches that cell only by a corner,
// and nothing starts.
TEST_F(BoardPlayTest, PeachLandingBesideAnHourglassStartsTheirAnimation) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int hourglassRow, hourglassColumn;
        bool meets;
    };
    // Cutting the three bananas brings the peach down to (0, 0).
    const Case cases[] = {
        {"beside", {".......", ".......", ".......", "P......", "B......", "B......", "BH....."}, 0, 1, true},
        {"diagonal", {".......", ".......", ".......", "P......", "B......", "BH.....", "B......"}, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.picture);
        RefPtr<Item> peach(board->getItem(3, 0));
        RefPtr<Item> hourglass(board->getItem(c.hourglassRow, c.hourglassColumn));
        drag({{0, 0}, {1, 0}, {2, 0}});
        seconds(0.75f);
        ASSERT_EQ(events.count("onItemsDidFall"), 1);
        EXPECT_EQ(board->getItem(0, 0), peach.get());
        EXPECT_EQ(board->isPeachConflictRunning(), c.meets);
        // The hourglass is already stopped when the animation starts, 2.2 s before the meeting is
        // reported.
        EXPECT_EQ(hourglass->isPaused(), c.meets);
        // The 0.75 s wait runs somewhat past the landing, so later times are measured from the
        // recorded event and not from the end of the wait.
        double landed = events.first("onItemsDidFall").time;

        // Too early for the report as long as the landing came in the last 0.2 s of the wait
        // above; the 0.4 s after it then pass the 2.2 s mark.
        seconds(2.0f);
        EXPECT_EQ(events.count("onPeachConflictHourglass"), 0);
        seconds(0.4f);
        // The diagonal case has nothing more to check. It still has to remove its board and clear
        // the events, or they would be there for whatever runs next.
        if (!c.meets) {
            EXPECT_EQ(events.count("onPeachConflictHourglass"), 0);
            board->removeFromParent();
            events.events.clear();
            continue;
        }
        ASSERT_EQ(events.count("onPeachConflictHourglass"), 1);
        const auto& met = events.first("onPeachConflictHourglass");
        // Events fall on frames, hence the leeway of two and a half of them.
        EXPECT_NEAR(met.time - landed, 2.2, 2.5 / 60);
        EXPECT_EQ(met.first, peach.get());
        EXPECT_EQ(met.second, hourglass.get());
        EXPECT_TRUE(board->isPeachConflictRunning());
        seconds(0.6f);  // 3.0 seconds after the landing
        EXPECT_FALSE(board->isPeachConflictRunning());
        board->removeFromParent();
        events.events.clear();
    }
}

// The board makes every hourglass with 30 seconds of life; only its step
// (a level on time) counts them down, and at 0 the board reports it.
TEST_F(BoardPlayTest, TheBoardsHourglassRunsOutAfterThirtySeconds) {
    build({".......", ".......", ".......", "...H...", ".......", ".......", "......."});
    // Calls the board's step directly, so the hourglass gets just the time passed here: 299 * 0.1
    // = 29.9 s.
    for (int tenth = 0; tenth < 299; ++tenth) board->update(0.1f);
    EXPECT_EQ(events.count("onHourglassExpired"), 0) << "29.9 s";
    // Goes to 30.1 s and not to exactly 30, because a sum of float tenths may end slightly below
    // it.
    board->update(0.2f);
    EXPECT_EQ(events.count("onHourglassExpired"), 1);
}

// Two peaches each beside an hourglass: one meeting at a time.
TEST_F(BoardPlayTest, TwoMeetingsAtOnceStartOneAnimation) {
    // The peaches at (0, 0) and (0, 5) each have an hourglass to their right, so both meetings are
    // found at the same landing.
    build({".......", ".......", ".......", ".......", ".......", ".......", "PH...PH"}, stageWith(), false);
    // Leaves time for the opening fall and then for more than 2.2 s, so a second animation started
    // alongside the first would have reported as well.
    seconds(0.6f + 2.5f);
    EXPECT_EQ(events.count("onPeachConflictHourglass"), 1);
}

TEST_F(BoardPlayTest, BoardWithoutALinkIsReshuffledIntoOne) {
    build(kScatteredBananas, stageWith(), false);
    // Taken before any time passes, to be compared with the items on the board after the
    // reshuffle.
    std::set<Item*> before;
    for (int r = 0; r < kSize; ++r)
        for (int col = 0; col < kSize; ++col) before.insert(board->getItem(r, col));
    seconds(0.6f);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"onItemsDidFall", "onBoardWillShuffle"}));
    seconds(0.5f);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"onItemsDidFall", "onBoardWillShuffle", "onBoardDidShuffle"}));
    EXPECT_NEAR(events.first("onBoardDidShuffle").time - events.first("onBoardWillShuffle").time, 0.5, 1.5 / 60);

    // The same items, each in the cell it is told, resting on its centre.
    std::set<Item*> after;
    std::vector<Item*> bananas;
    Item* cells[kSize][kSize];
    // Shuffle takes a table of row pointers, and a two-dimensional array does not convert to one.
    // The table points into a copy of the cells, so the board's own grid is not what the solver
    // works on.
    Item** rows[kSize];
    for (int r = 0; r < kSize; ++r) {
        rows[r] = cells[r];
        for (int col = 0; col < kSize; ++col) {
            Item* item = board->getItem(r, col);
            cells[r][col] = item;
            after.insert(item);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getRow(), r);
            EXPECT_EQ(item->getColumn(), col);
            EXPECT_NEAR(item->getPosition().distance(board->getCellCentre(r, col)), 0, 0.01) << r << "," << col;
            if (item->getItemType()->is(ItemType::BANANA)) bananas.push_back(item);
        }
    }
    // Equal sets mean that no item was made, lost or doubled: one item lying in two cells would
    // leave another one out.
    EXPECT_EQ(after, before);
    ASSERT_EQ(bananas.size(), 3u);
    // Each call adds 0 or 1. With two touching pairs out of three, one banana touches both others,
    // which is what makes a path of three.
    int touchingPairs =
        touching(bananas[0], bananas[1]) + touching(bananas[1], bananas[2]) + touching(bananas[0], bananas[2]);
    EXPECT_GE(touchingPairs, 2) << "the bananas lie on a path";
    Shuffle solver(rows, kSize, kSize);
    // The search the game itself offers has to find the link too, not only the geometry checked
    // above.
    EXPECT_TRUE(solver.isExistLink());
}

// Six bananas and no link: the reshuffle lays five of them on one path.
TEST_F(BoardPlayTest, AReshuffleOfSixOfAKindLaysFiveOnOnePath) {
    build({"BXXBXXB", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "BXXBXXB"}, stageWith(), false);
    // Covers the opening fall, the announcement and the 0.5 s of the reshuffle.
    seconds(1.2f);
    ASSERT_EQ(events.count("onBoardDidShuffle"), 1);
    // The largest group of bananas that touch, diagonals included.
    std::set<std::pair<int, int>> seen;
    std::size_t largest = 0;
    // Each banana not seen yet starts a group, which takes in touching bananas until none is left
    // to add. Marking cells in seen puts each banana in one group only.
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            if (seen.count({r, c}) || !board->getItem(r, c)->getItemType()->is(ItemType::BANANA)) continue;
            std::vector<std::pair<int, int>> group{{r, c}};
            seen.insert({r, c});
            // The group grows while it is walked, so the loop uses an index and reads the size
            // anew on each pass; iterators could be invalidated by push_back.
            for (std::size_t i = 0; i < group.size(); ++i)
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        // From (0, 0) this also asks for row -1 and column -1; the null check
                        // below drops cells that hold no item.
                        Item* item = board->getItem(group[i].first + dr, group[i].second + dc);
                        std::pair<int, int> cell{group[i].first + dr, group[i].second + dc};
                        // insert() reports true only for a new cell, so this one test both marks
                        // the cell and keeps it, and the group's own centre, from being added
                        // twice.
                        if (item && item->getItemType()->is(ItemType::BANANA) && seen.insert(cell).second)
                            group.push_back(cell);
                    }
            largest = std::max(largest, group.size());
        }
    }
    // At least five, because the sixth banana may happen to land next to the path.
    EXPECT_GE(largest, 5u);
}

TEST_F(BoardPlayTest, BoardWithoutAnyKindOfThreeEndsInNoLink) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        // The complete event list in order, so an extra event fails the case as well as a missing
        // one.
        std::vector<std::string> expected;
    };
    // Crab-apples cannot be linked; two bananas and two oranges are too few.
    const Case cases[] = {
        {"no move",
         {"BXXXXXO", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX", "OXXXXXB"},
         {"onItemsDidFall", "onBoardWillShuffle", "onNoLink"}},
        // A knife is a move: nothing is reshuffled.
        {"a knife", {"BXXXXXO", "XXXXXXX", "XXXXXXX", "XXXKXXX", "XXXXXXX", "XXXXXXX", "OXXXXXB"}, {"onItemsDidFall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.picture, stageWith(), false);
        // Kept as a pointer, since another banana in the corner would look the same.
        Item* corner = board->getItem(0, 0);
        seconds(1.6f);
        EXPECT_EQ(events.names(), c.expected);
        EXPECT_EQ(board->getItem(0, 0), corner) << "nothing moved";
        board->removeFromParent();
        events.events.clear();
    }
}

TEST_F(BoardPlayTest, HintShowsTheWholeGroupAfterTwelveIdleSeconds) {
    // Four bananas in a row, a peach touching the last and a fifth banana
    // touching only the peach: one group of six, nothing else links.
    build({"XXXXXXX", "XXXXXXB", "XXXXXPX", "XBBBBXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"});
    std::set<Item*> group;
    // The chain runs along row 3 from column 1 to 4, then diagonally up through the peach at (4,
    // 5) to the banana at (5, 6).
    for (const auto& cell : std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 5}, {5, 6}})
        group.insert(board->getItem(cell.first, cell.second));
    Hint* hint = board->getHint();

    board->play();
    // Stops 0.1 s before the twelve seconds are over; the next 0.15 s carries the wait to 12.05 s.
    playSeconds(11.9f);
    EXPECT_EQ(hint->getHintedCount(), 0);
    playSeconds(0.15f);
    EXPECT_EQ(hint->getHintedCount(), 6);
    // The pulse is recognised by action tag 0, so changing the hint's tag means changing it here.
    for (Item* item : group) EXPECT_NE(item->getActionByTag(0), nullptr) << "pulses";

    std::vector<Item*> found;
    EXPECT_TRUE(hint->getHint(found));
    // Compared as sets, because the order in which the hint lists its items does not matter.
    EXPECT_EQ(std::set<Item*>(found.begin(), found.end()), group);

    // A touch calms the hint and stops the wait; its end starts the wait again.
    finger.down(at(0, 0));
    // The finger is on a crab-apple, which cannot be linked, so a touch calms the hint even when
    // it starts no link.
    EXPECT_EQ(hint->getHintedCount(), 0);
    EXPECT_FALSE(hint->isCounting());
    // A pulse stopped halfway would leave its item at an odd size; the scale has to be put back.
    for (Item* item : group) EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    finger.up();
    EXPECT_TRUE(hint->isCounting());
}
