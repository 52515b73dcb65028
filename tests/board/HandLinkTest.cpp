/*
 * Plays links with a finger on a seven by seven board and checks what the linker, the board and
 * the recorded events make of them. A touch on an item starts a link, moves to neighbouring cells
 * add to it or take the last item off, and lifting the finger either cuts the link or lets it go,
 * depending on its length. After a cut the board refuses touches until its gaps have closed and
 * been refilled. Tests that look at items after the finger is lifted keep them with hold, since a
 * cut takes them off the board.
 */
#include "board/ItemConnector.h"
#include "board/Linker.h"
#include "support/BoardPlayFixture.h"

namespace {
// Connectors are plain children of the board, so they are found by their type; each match adds 1.
int connectorsOn(const Board* board) {
    int n = 0;
    for (SceneNode* child : board->getChildren()) n += dynamic_cast<ItemConnector*>(child) != nullptr;
    return n;
}
}  // namespace

TEST_F(BoardPlayTest, LinkIsCutItemByItemThenRefilled) {
    struct Case {
        // The second field is the expected time in seconds between two neighbouring cuts.
        int length;
        float step;
    };
    // Longer links than six cut faster, in about a second in all.
    for (const Case& c : {Case{3, 0.15f}, Case{6, 0.15f}, Case{7, 1.0f / 7}}) {
        SCOPED_TRACE(c.length);
        events.events.clear();
        // Rows are written from the top down, so the last string is row 0, and cells are addressed
        // as row, then column.
        build({".......", ".......", ".......", ".......", ".......", ".......", "BBBBBBB"});
        std::vector<std::pair<int, int>> path;
        for (int column = 0; column < c.length; ++column) path.emplace_back(0, column);
        // These references keep the cut items alive; onBoard is still asked about them after they
        // have gone.
        auto cut = hold(path);
        auto above = hold({{1, 0}, {1, 1}, {1, 2}});
        drag(path);
        EXPECT_EQ(events.names(), std::vector<std::string>{"onItemsWillCutted"});
        EXPECT_FALSE(board->getTouchEnable());

        // Holds the first frame at which each item was missing from the board, with -1 for not
        // yet.
        std::vector<int> cutFrame(c.length, -1);
        // 70 frames cover the slowest case: with seven items the last cut comes 6/7 s after the
        // first, near frame 51, which leaves time for the refill.
        for (int frame = 1; frame <= 70; ++frame) {
            step();
            for (int i = 0; i < c.length; ++i)
                if (cutFrame[i] < 0 && !onBoard(cut[i].get())) cutFrame[i] = frame;
        }
        EXPECT_LE(cutFrame[0], 1);
        // A step of 0.15 s is 9 frames, while 1/7 s is about 8.57, so those cuts fall 8 or 9
        // frames apart. Hence the tolerance of one frame.
        for (int i = 1; i < c.length; ++i) EXPECT_NEAR(cutFrame[i] - cutFrame[i - 1], c.step * 60, 1.0) << i;

        // The gaps closed: what stood above came down, new items fell in.
        EXPECT_TRUE(board->getTouchEnable());
        EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
        // Compares the items themselves, not their kinds: those from row 1 must now stand in row
        // 0.
        for (int column = 0; column < 3; ++column) EXPECT_EQ(board->getItem(0, column), above[column].get());
        EXPECT_EQ(board->getLinker()->getLinkerSize(), 0);
        EXPECT_EQ(board->getLinker()->getType(), nullptr);
        EXPECT_EQ(connectorsOn(board), 0);
        seconds(0.4f);
        EXPECT_EQ(events.names(), (std::vector<std::string>{"onItemsWillCutted", "onItemsDidFall"}));
        board->removeFromParent();
    }
}

TEST_F(BoardPlayTest, NewItemsCannotBeLinkedBeforeTheyLand) {
    build({".......", ".......", ".......", ".......", ".......", ".......", "BBB...."});
    drag({{0, 0}, {0, 1}, {0, 2}});
    // The third cut comes 0.3 s after the first, so at 0.32 s the new items are on the board's
    // grid but still falling.
    seconds(0.32f);
    Item* fresh = board->getItem(6, 0);
    ASSERT_FALSE(fresh->isAvailable());
    finger.down(at(6, 0));
    finger.move(at(6, 1));
    EXPECT_EQ(board->getLinker()->getLinkerSize(), 0);
    finger.up();
}

TEST_F(BoardPlayTest, ShortLinkIsLetGo) {
    build({".......", ".......", ".......", ".......", ".......", ".......", "BB....."});
    auto pair = hold({{0, 0}, {0, 1}});
    finger.down(at(0, 0));
    finger.move(at(0, 1));
    // A linked item is drawn larger, and must be back at 1.0 once the link is let go.
    EXPECT_GT(pair[1]->getScale(), 1.0f);
    EXPECT_EQ(connectorsOn(board), 1);
    finger.up();
    seconds(1);

    EXPECT_EQ(events.names(), std::vector<std::string>{"onItemsReleased"});
    for (const RefPtr<Item>& item : pair) EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(board->getItem(0, 0), pair[0].get());
    EXPECT_EQ(board->getItem(0, 1), pair[1].get());
    EXPECT_EQ(connectorsOn(board), 0);
    EXPECT_EQ(board->getLinker()->getType(), nullptr);
}

// Only the eight cells around the last item join: a finger that jumps a row
// or a column over another kind reaches nothing.
TEST_F(BoardPlayTest, OnlyANeighbourOfTheLastItemJoins) {
    // The bananas are at (0, 0), (2, 0) and (0, 2). All are of one kind, so distance is the only
    // reason to refuse them.
    build({".......", ".......", ".......", ".......", "B......", ".......", "B.B...."});
    Linker* linker = board->getLinker();
    finger.down(at(0, 0));
    finger.move(at(2, 0));
    EXPECT_EQ(linker->getLinkerSize(), 1) << "two rows up";
    finger.move(at(0, 2));
    EXPECT_EQ(linker->getLinkerSize(), 1) << "two columns along";
    finger.up();
}

TEST_F(BoardPlayTest, MovingBackPopsOnlyTheLastItem) {
    build({".......", ".......", ".......", ".......", ".......", "B......", "BB....."});
    auto link = hold({{0, 0}, {0, 1}, {1, 0}});
    Linker* linker = board->getLinker();
    finger.down(at(0, 0));
    finger.move(at(0, 1));
    finger.move(at(1, 0));
    ASSERT_EQ(linker->getLinkerSize(), 3);
    EXPECT_EQ(connectorsOn(board), 2);

    // The link runs (0, 0), (0, 1), (1, 0). Only the second-to-last item takes the link back, so
    // touching the first one neither shortens it nor adds it twice.
    finger.move(at(0, 0));  // the first item, though it touches the last
    EXPECT_EQ(linker->getLinkerSize(), 3);

    finger.move(at(0, 1));  // the second-to-last
    EXPECT_EQ(linker->getLinkerSize(), 2);
    EXPECT_EQ(linker->getLastItem(), link[1].get());
    EXPECT_FLOAT_EQ(link[2]->getScale(), 1.0f);
    EXPECT_EQ(connectorsOn(board), 1);

    // Crossing into the next cell through the border band reaches nothing yet.
    finger.move(at(0, 1) + Point(-35, 35));
    // The finger is 35 left of and 35 above the centre of (0, 1), on its way to (1, 0). Joining
    // needs a point nearer the middle of the cell, as the next move shows.
    EXPECT_EQ(linker->getLinkerSize(), 2);
    finger.move(at(1, 0));
    EXPECT_EQ(linker->getLinkerSize(), 3);
    finger.up();
}

TEST_F(BoardPlayTest, PeachesJoinAnyLink) {
    build({".......", ".......", ".......", ".......", ".......", "..K....", "POPB..."});
    Linker* linker = board->getLinker();

    finger.down(at(0, 0));
    EXPECT_TRUE(linker->getType()->isPeach());
    // A link begun on a peach has the peach as its kind until something else joins and settles it.
    finger.move(at(0, 1));
    EXPECT_TRUE(linker->getType()->is(ItemType::ORANGE));
    finger.move(at(0, 2));
    finger.move(at(0, 3));  // a banana does not join an orange link
    EXPECT_EQ(linker->getLinkerSize(), 3);
    // Peaches are counted apart from the kind they help to link: peach, orange, peach gives 1 item
    // and 2 peaches, 3 in all.
    EXPECT_EQ(linker->getNumberOfItem(), 1);
    EXPECT_EQ(linker->getNumberOfPeach(), 2);
    finger.up();
    EXPECT_EQ(events.names(), std::vector<std::string>{"onItemsWillCutted"});

    // A link of peaches only takes anything but a crab-apple, even a knife.
    board->removeFromParent();
    build({".......", ".......", ".......", ".......", ".......", "..KX...", "POPB..."});
    linker = board->getLinker();
    Item* knife = board->getItem(1, 2);
    ASSERT_TRUE(knife->isKnife());
    ASSERT_TRUE(board->getItem(1, 3)->isCrabApple());
    finger.down(at(0, 2));
    ASSERT_TRUE(board->getItem(0, 2)->isPeach());
    finger.move(at(1, 3));
    EXPECT_EQ(linker->getLinkerSize(), 1) << "a crab-apple joined a link of peaches";
    EXPECT_TRUE(linker->getType()->isPeach());
    finger.move(at(1, 2));
    EXPECT_EQ(linker->getLastItem(), knife);
    // The knife settles the kind just as a fruit would, but two items are too few for a cut, so
    // the link is released.
    EXPECT_TRUE(linker->getType()->is(ItemType::KNIFE));
    finger.up();
    EXPECT_EQ(events.names(), std::vector<std::string>{"onItemsReleased"});
}

// Going back until a lone peach is left frees the link's kind again.
TEST_F(BoardPlayTest, GoingBackToALonePeachFreesTheLinksKind) {
    build({".......", ".......", ".......", ".......", ".......", ".......", "PO....."});
    Linker* linker = board->getLinker();
    finger.down(at(0, 0));
    finger.move(at(0, 1));
    ASSERT_TRUE(linker->getType()->is(ItemType::ORANGE));
    // Takes the orange off again. If the kind stayed orange, the coco below could not join.
    finger.move(at(0, 0));
    EXPECT_TRUE(linker->getType()->isPeach());
    finger.move(at(1, 0));  // a coco, which an orange link would refuse
    EXPECT_EQ(linker->getLinkerSize(), 2);
    finger.up();
}

TEST_F(BoardPlayTest, DiagonalLinkWithAPeachIsCutWhole) {
    build({".......", ".......", ".......", "...B...", "..P....", ".B.....", "B......"});
    // The peach at (1, 1) bridges bananas that do not touch otherwise, and no two neighbours in
    // this link share a row or column.
    auto link = hold({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    finger.down(at(0, 0));
    finger.move(at(1, 1));
    finger.move(at(2, 2));
    finger.move(at(3, 3));
    EXPECT_TRUE(board->getLinker()->getType()->is(ItemType::BANANA));
    EXPECT_EQ(board->getLinker()->getNumberOfItem(), 3);
    EXPECT_EQ(board->getLinker()->getNumberOfPeach(), 1);
    finger.up();
    // Four cuts 0.15 s apart end at 0.45 s, and the rest of the time lets the gaps fill.
    seconds(0.6f);
    for (const RefPtr<Item>& item : link) EXPECT_FALSE(onBoard(item.get()));
    EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
}

TEST_F(BoardPlayTest, ShorterMinimumLinkLengthIsReportedButKept) {
    build({".......", ".......", ".......", ".......", ".......", ".......", "BB....."});
    board->setMinLinkLength(2);
    // The assertion is just logged. The new minimum still holds, so the link of two below is cut
    // and not released.
    EXPECT_EQ(log.assertions(), std::vector<std::string>{"E789878980"});
    drag({{0, 0}, {0, 1}});
    EXPECT_EQ(events.names(), std::vector<std::string>{"onItemsWillCutted"});
}
