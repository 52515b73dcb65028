/*
 * Plays the hand tutorial with a simulated finger through its two lessons, a line along one row
 * and then a path, until plain play begins. The cells to touch are read from the tutorial, because
 * their places vary from deal to deal. One test goes through the steps in order, wrong moves
 * included; the other deals the fixed board many times and checks that neither lesson's fruit has
 * a neighbour of its kind outside its own cells.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "board/Linker.h"
#include "tutorials/HandTutorial.h"
#include "tutorials/TutorialFixture.h"

namespace {
struct HandTutorialTest : TutorialTest {
    // Set by start, or directly in the board test; line and path read their cells from it and need
    // it set first.
    HandTutorial* tutorial = nullptr;

    void start() {
        tutorial = startTutorial<HandTutorial>(1);
        ASSERT_NE(tutorial, nullptr);
    }
    std::vector<Cell> line() const {
        std::vector<Cell> cells;
        for (int column = tutorial->getLineFirstColumn(); column <= tutorial->getLineLastColumn(); ++column)
            cells.push_back({tutorial->getLineRow(), column});
        return cells;
    }
    std::vector<Cell> path() const {
        std::vector<Cell> cells;
        for (int i = 0; i < HandTutorial::kPathLength; ++i)
            cells.push_back({tutorial->getPathRow(i), tutorial->getPathColumn(i)});
        return cells;
    }
    // Puts cells into the order the lit cells are compared in, higher rows first and then columns
    // from the left: (0,3), (1,2), (1,0) become (1,0), (1,2), (0,3).
    static std::vector<std::pair<int, int>> sorted(const std::vector<Cell>& cells) {
        std::vector<std::pair<int, int>> list;
        for (const Cell& cell : cells) list.emplace_back(cell.row, cell.column);
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        return list;
    }
    // A too-short chain: released, the hand starts over, the step stays.
    void expectRetry(const std::vector<Cell>& chain, int stepBefore) {
        // The chain needs at least one cell: the first takes the touch and the rest are moves.
        Finger finger;
        finger.down(centre(chain.front()));
        for (std::size_t i = 1; i < chain.size(); ++i) finger.move(centre(chain[i]));
        step(kSecond / 2);  // the hand has faded out and stopped
        // With nothing running before the release, the restart seen after it must be a new one.
        EXPECT_EQ(tutorial->getHand()->getNumberOfRunningActions(), 0u);
        finger.up();
        EXPECT_TRUE(handRestarted(tutorial));
        EXPECT_EQ(tutorial->getStep(), stepBefore);
        EXPECT_EQ(board()->getLinker()->getLinkerSize(), 0);
        // The restarted hand needs some time before it can be seen again.
        step(kSecond / 2);
        EXPECT_GT(tutorial->getHand()->getOpacity(), 0);
    }
};

TEST_F(HandTutorialTest, TeachesTheLineThenThePathAndLetsTheLevelPlay) {
    start();
    EXPECT_EQ(tutorial->getStep(), 1);
    EXPECT_TRUE(tutorial->isPaused());
    EXPECT_EQ(litCells(tutorial->getOverlay()), sorted(line()));
    EXPECT_EQ(board()->getMinLinkLength(), 3);

    // Only a touch on the line's first cell reaches the board.
    std::vector<Cell> backwards = line();
    std::reverse(backwards.begin(), backwards.end());
    // The pointer stands for the piece itself. A cut would put another object into the cell, even
    // one of the same kind, so an equal pointer means that nothing was cut.
    Item* first = item(line().front());
    drag(backwards);
    EXPECT_EQ(item(line().front()), first);
    expectRetry({line()[0], line()[1]}, 1);

    // Wandering off the line keeps the chain; back on it, the chain goes on.
    Finger finger;
    finger.down(centre(line()[0]));
    finger.move(centre(line()[1]));
    // One row off the line and then straight to its third cell; the chain must neither take in the
    // stray cell nor lose the first two.
    finger.move(centre(line()[1].row + 1, line()[1].column));
    finger.move(centre(line()[2]));
    finger.up();
    EXPECT_EQ(tutorial->getStep(), 2);
    // With 4 needed, the three path cells tried further down are too few, although three were
    // enough for the line.
    EXPECT_EQ(board()->getMinLinkLength(), 4);
    // The blocker is off between the lessons and on again once the path is shown.
    EXPECT_FALSE(tutorial->getTouchBlocker()->isTouchEnabled());

    step(2 * kSecond);  // the cut, the refill and the path's fade-in
    EXPECT_TRUE(tutorial->getTouchBlocker()->isTouchEnabled());
    EXPECT_EQ(litCells(tutorial->getOverlay()), sorted(path()));
    const ItemType* pathKind = item(path()[0])->getItemType();
    // The cut and the refill must leave the path whole, with one kind in all its cells, or it
    // could not be linked.
    for (const Cell& cell : path()) EXPECT_EQ(item(cell)->getItemType(), pathKind);

    expectRetry({path()[0], path()[1], path()[2]}, 2);
    // The line alone does not count as having played the tutorial; only the finished path sets the
    // flag.
    EXPECT_FALSE(theUserData.isPlayedHandTutorial());

    drag(path());
    EXPECT_EQ(tutorial->getStep(), 3);
    EXPECT_TRUE(theUserData.isPlayedHandTutorial());
    EXPECT_EQ(board()->getMinLinkLength(), 3);
    EXPECT_TRUE(tutorial->isPaused());  // until the overlay has gone
    step(kSecond + 2);
    expectPlainPlay(tutorial);
    // A fresh object loaded from storage shows that the flag was saved, not just set in memory.
    UserData stored;
    ASSERT_TRUE(stored.loadData());
    EXPECT_TRUE(stored.isPlayedHandTutorial());

    // A retry after the lessons brings back neither the fixed board nor the overlay, and the step
    // stays at 3.
    tutorial->onRetryGame();
    EXPECT_EQ(tutorial->getInitTypes(), nullptr);
    EXPECT_EQ(tutorial->getStep(), 3);
    EXPECT_EQ(tutorial->getOverlay(), nullptr);
}

TEST_F(HandTutorialTest, TheFixedBoardKeepsBothKindsClearOfTheirSteps) {
    auto* screen = dynamic_cast<HandTutorial*>(open(1));
    ASSERT_NE(screen, nullptr);
    tutorial = screen;
    std::set<int> lineRowsWithPathAtBottom;
    // The layout is partly random and each getInitTypes call deals it again, so the rules are
    // checked over many deals.
    for (int deal = 0; deal < 200; ++deal) {
        tutorial->getInitTypes();
        const ItemType* a = tutorial->getInitType(path()[0].row, path()[0].column);
        const ItemType* b = tutorial->getInitType(line()[0].row, line()[0].column);
        ASSERT_TRUE(a->isFruit());
        ASSERT_TRUE(b->isFruit());
        ASSERT_NE(a, b);
        int u = path()[0].row;
        ASSERT_TRUE(u == 0 || u == 1);
        // The line lies at least four rows above the path's first row: from row 4 with the path at
        // 0, from row 5 with it at 1.
        ASSERT_GE(tutorial->getLineRow(), u + 4);
        if (u == 0) lineRowsWithPathAtBottom.insert(tutorial->getLineRow());

        // A steps along the path only, B along the line only.
        auto expectAlone = [&](const std::vector<Cell>& cells, const ItemType* kind) {
            for (const Cell& cell : cells) {
                ASSERT_EQ(tutorial->getInitType(cell.row, cell.column), kind);
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        int r = cell.row + dr;
                        int c = cell.column + dc;
                        // Neighbours that belong to the same step are let through, as they share
                        // the kind on purpose. Any other neighbour of that kind, diagonals
                        // included, would let the chain leave the taught cells.
                        bool member = std::any_of(cells.begin(), cells.end(),
                                                  [&](const Cell& m) { return m.row == r && m.column == c; });
                        if (!member && r >= 0 && r < Tutorial::kRows && c >= 0 && c < Tutorial::kColumns) {
                            ASSERT_NE(tutorial->getInitType(r, c), kind) << r << "," << c;
                        }
                    }
            }
        };
        expectAlone(path(), a);
        expectAlone(line(), b);
    }
    // With the path starting in row 0, both rows 4 and 5 must have come up for the line, and no
    // other.
    EXPECT_EQ(lineRowsWithPathAtBottom, (std::set<int>{4, 5}));
}
}  // namespace
