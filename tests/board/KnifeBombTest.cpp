#include <algorithm>

#include "support/BoardPlayFixture.h"
#include "levelplay/UserData.h"
#include "support/RecordedAudio.h"

namespace {
const std::vector<std::string> kKnifeInTheMiddle = {".......", ".......", ".......", "...K...",
                                                      ".......", ".......", "......."};
const Color3B FIRED(32, 32, 32);

}  // namespace

TEST_F(BoardPlayTest, KnifeReachStopsShortOfAnItemThatCannotBeCut) {
    Stage stage = stageWith();
    stage.setFrozenStatus(3 * 7 + 0, 1);
    build(kKnifeInTheMiddle, stage);
    auto& tracked = trackEvents();
    auto row = hold({{3, 0}, {3, 1}, {3, 2}});
    RefPtr<Item> knife(board->getItem(3, 3));

    finger.down(at(3, 3));
    EXPECT_EQ(board->getItem(3, 3), nullptr) << "picked up";
    finger.moveBy(Point(-195, 0));  // to x = 50, past the reach
    EXPECT_FLOAT_EQ(knife->getPositionX(), 70);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"onFruitCutted", "onFruitCutted"}));
    EXPECT_EQ(events.events[0].first, row[2].get());
    EXPECT_EQ(events.events[1].first, row[1].get());
    EXPECT_EQ(board->getItem(3, 0), row[0].get());
    finger.moveBy(Point(-10, 0));
    EXPECT_EQ(events.count("onFruitCutted"), 2);

    finger.up();
    seconds(1);
    EXPECT_EQ(events.names(), (std::vector<std::string>{"onFruitCutted", "onFruitCutted", "onKnifeDidCut"}));
    EXPECT_FALSE(onBoard(knife.get()));
    EXPECT_FALSE(onBoard(row[1].get()));
    EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0][0].text, "GamePlay");
    EXPECT_EQ(tracked[0][1].text, "UseItem");
    EXPECT_EQ(tracked[0][2].text, "Knife");
    EXPECT_EQ(tracked[0][3].number, 3) << "the knife counts";
}

TEST_F(BoardPlayTest, KnifeCutsTheNextCellOnceItIsDeepEnoughInIt) {
    struct Case {
        const char* way;
        Point shortOfIt;
        int row, column;
    };
    // East the knife cuts 15 points into the next cell, the other ways 35.
    const Case cases[] = {
        {"east", {49, 0}, 3, 4},
        {"west", {-69, 0}, 3, 2},
        {"north", {0, 69}, 4, 3},
        {"south", {0, -69}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        build(kKnifeInTheMiddle);
        Item* next = board->getItem(c.row, c.column);
        finger.down(at(3, 3));
        finger.moveBy(c.shortOfIt);
        EXPECT_EQ(board->getItem(c.row, c.column), next);
        finger.moveBy(c.shortOfIt * (1.0f / c.shortOfIt.length()));
        EXPECT_EQ(board->getItem(c.row, c.column), nullptr);
        EXPECT_EQ(events.count("onFruitCutted"), 1);
        finger.up();
        board->removeFromParent();
        events.events.clear();
    }
}

TEST_F(BoardPlayTest, FastKnifeCutsEveryCellItJumps) {
    build(kKnifeInTheMiddle);
    auto passed = hold({{3, 4}, {3, 5}});
    finger.down(at(3, 3));
    finger.moveBy(Point(150, 0));
    EXPECT_EQ(events.count("onFruitCutted"), 2);
    EXPECT_EQ(board->getItem(3, 4), nullptr);
    EXPECT_EQ(board->getItem(3, 5), nullptr);
    EXPECT_NE(board->getItem(3, 6), nullptr);
    EXPECT_FALSE(passed[0]->isVisible());
    finger.up();
}

TEST_F(BoardPlayTest, KnifeThatCutNothingGoesBack) {
    build(kKnifeInTheMiddle);
    auto& tracked = trackEvents();
    Item* knife = board->getItem(3, 3);
    finger.down(at(3, 3));
    finger.moveBy(Point(6, 0));  // too short to choose a way
    finger.moveBy(Point(0, 3));
    finger.up();
    EXPECT_EQ(events.names(), std::vector<std::string>{"onKnifeReleased"});
    EXPECT_EQ(board->getItem(3, 3), knife);
    EXPECT_EQ(knife->getPosition(), board->getCellCentre(3, 3));
    EXPECT_FLOAT_EQ(knife->getScale(), 1.0f);
    EXPECT_TRUE(tracked.empty());
}

TEST_F(BoardPlayTest, HeldBombsClearTheirRowsAndColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int heldColumn;
        bool (*blasted)(int row, int column);
        // Each blast marks the seventh item of its refill.
        int falls;
    };
    const Case cases[] = {
        {"one bomb",
         {".......", ".......", ".......", "...*...", ".......", ".......", "......."},
         3,
         [](int r, int c) { return r == 3 || c == 3; },
         1},
        // The held bomb at (3, 1) sets off the other, whose lines are cleared
        // and refilled first: row 4 comes down into row 3 before the held
        // bomb clears it, except in column 1, where it comes into the held
        // bomb's own cell.
        {"two bombs",
         {".......", ".......", ".......", ".*...*.", ".......", ".......", "......."},
         1,
         [](int r, int c) { return c == 5 || r == 3 || (c == 1 && r != 4) || (r == 4 && c != 1); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.picture);
        std::vector<std::pair<int, int>> all;
        for (int r = 0; r < kSize; ++r)
            for (int col = 0; col < kSize; ++col) all.emplace_back(r, col);
        auto items = hold(all);
        finger.down(at(3, c.heldColumn));
        seconds(0.95f);
        EXPECT_TRUE(events.names().empty());
        seconds(0.1f);
        EXPECT_EQ(events.names(), std::vector<std::string>{"onBombWillExplode"});
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(onBoard(items[i].get()), !c.blasted(all[i].first, all[i].second))
                << all[i].first << "," << all[i].second;
        }
        EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
        finger.moveBy(Point(140, 0));
        finger.up();
        seconds(0.4f);
        EXPECT_EQ(events.count("onBombWillExplode"), 1);
        EXPECT_EQ(events.count("onItemsDidFall"), c.falls);
        EXPECT_EQ(events.count("onBombReleased"), 0);
        board->removeFromParent();
        events.events.clear();
    }
}

// Refills that bring nothing but bombs: the held bomb at (0, 3) sets off the
// one at (2, 3), whose refill fills column 3 with new bombs before the held
// one's scan of that column goes on. Those join the chain, and the bombs
// their refills drop, until it has had one blast a cell; the rest wait for
// a blast of their own.
TEST_F(BoardPlayTest, BombsDroppedByABlastsRefillJoinItUpToOneBlastACell) {
    RecordedAudio audio;
    theUserData.setSoundOn(true);
    build({".......", ".......", ".......", ".......", "...*...", ".......", "...*..."},
          stageWith({{ItemType::BOMB.getID(), 1}}));
    audio.clearCalls();
    finger.down(at(0, 3));
    seconds(1.05f);
    EXPECT_EQ(events.names(), std::vector<std::string>{"onBombWillExplode"});
    EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
    const auto effects = audio.contentNames(AudioCall::Kind::PlayEffect);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "sounds/Bomb.mp3"), kSize * kSize) << "one blast a cell";
    finger.up();
    int bombs = 0;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) bombs += board->getItem(row, column)->isBomb();
    EXPECT_GT(bombs, 0) << "the refills' bombs stay on the board for later";
}

TEST_F(BoardPlayTest, BombLetGoBeforeItsCountdownStays) {
    build({".......", ".......", ".......", "...*...", ".......", ".......", "......."});
    Item* bomb = board->getItem(3, 3);
    finger.down(at(3, 3));
    seconds(0.9f);
    finger.up();
    seconds(1);
    EXPECT_EQ(events.names(), std::vector<std::string>{"onBombReleased"});
    EXPECT_EQ(board->getItem(3, 3), bomb);

    // Pressed again it counts from 0; every move off its cell lets it go.
    finger.down(at(3, 3));
    seconds(0.5f);
    finger.moveBy(Point(0, 70));
    finger.moveBy(Point(0, 10));
    seconds(1);
    finger.up();
    EXPECT_EQ(events.count("onBombReleased"), 4);
    EXPECT_EQ(events.count("onBombWillExplode"), 0);
    EXPECT_EQ(board->getItem(3, 3), bomb);
}

TEST_F(BoardPlayTest, KnifeCuttingABombSetsTheBoardOnFire) {
    struct Case {
        int bombRow, bombColumn;
        float untilBurnt;
    };
    // One ring of fire per cell of distance to the farthest edge, 0.1 s
    // apart after 0.05 s, then 1.5 s of burning.
    for (const Case& c : {Case{3, 3, 1.75f}, Case{0, 0, 2.05f}}) {
        SCOPED_TRACE(testing::Message() << c.bombRow << "," << c.bombColumn);
        std::vector<std::string> picture(7, ".......");
        picture[6 - c.bombRow][c.bombColumn] = '*';
        picture[6 - c.bombRow][c.bombColumn + 2] = 'K';
        build(picture);
        auto& tracked = trackEvents();
        RefPtr<Item> knife(board->getItem(c.bombRow, c.bombColumn + 2));
        RefPtr<Item> bomb(board->getItem(c.bombRow, c.bombColumn));

        finger.down(at(c.bombRow, c.bombColumn + 2));
        finger.moveBy(Point(-70, 0));
        finger.moveBy(Point(-70, 0));
        ASSERT_EQ(events.names(), (std::vector<std::string>{"onFruitCutted", "onBombCutted"}));
        EXPECT_EQ(events.events[1].first, bomb.get());
        EXPECT_FALSE(onBoard(knife.get()));
        ASSERT_EQ(tracked.size(), 1u);
        EXPECT_EQ(tracked[0][2].text, "Bomb");
        EXPECT_EQ(tracked[0][3].number, 1);
        seconds(0.15f);
        EXPECT_FALSE(onBoard(bomb.get()));

        seconds(c.untilBurnt + 0.1f);
        ASSERT_EQ(events.count("onBombDidExplosion"), 1);
        EXPECT_NEAR(events.first("onBombDidExplosion").time - events.first("onBombCutted").time, c.untilBurnt,
                    2.5 / 60);
        for (int r = 0; r < kSize; ++r)
            for (int col = 0; col < kSize; ++col)
                if (Item* item = board->getItem(r, col)) {
                    EXPECT_EQ(item->getColor(), FIRED) << r << "," << col;
                }
        finger.up();
        EXPECT_EQ(events.count("onKnifeDidCut"), 1);
        board->removeFromParent();
        events.events.clear();
        tracked.clear();
    }
}

// One fruit cut is enough to use the knife up.
TEST_F(BoardPlayTest, AKnifeThatCutOneFruitIsUsedUp) {
    build(kKnifeInTheMiddle);
    RefPtr<Item> knife(board->getItem(3, 3));
    finger.down(at(3, 3));
    finger.moveBy(Point(50, 0));  // 15 points into the next cell
    ASSERT_EQ(events.count("onFruitCutted"), 1);
    finger.up();
    EXPECT_EQ(events.count("onKnifeDidCut"), 1);
    EXPECT_EQ(events.count("onKnifeReleased"), 0);
    EXPECT_FALSE(onBoard(knife.get()));
}

// A knife in the hand is still a move: the board is not reshuffled under it.
TEST_F(BoardPlayTest, AKnifeInTheHandKeepsTheBoardFromAReshuffle) {
    build({"XXXXXXX", "XXXXXXX", "XXXXXXX", "XXXKXXX", "XXXXXXX", "XXXXXXX", "XXXXXXX"});
    finger.down(at(3, 3));
    board->checkConflict();
    EXPECT_EQ(events.count("onBoardWillShuffle"), 0);
    finger.up();
}

TEST_F(BoardPlayTest, KnifeThatHitOnlyABombIsUsedUp) {
    build({".......", ".......", ".......", "..K*...", ".......", ".......", "......."});
    RefPtr<Item> knife(board->getItem(3, 2));
    finger.down(at(3, 2));
    finger.moveBy(Point(70, 0));
    ASSERT_EQ(events.names(), std::vector<std::string>{"onBombCutted"});
    seconds(0.2f);
    finger.up();
    // It left the board with the bomb: its cell is refilled, not given back to it.
    EXPECT_EQ(events.count("onKnifeReleased"), 0);
    EXPECT_EQ(events.count("onKnifeDidCut"), 1);
    EXPECT_FALSE(onBoard(knife.get()));
    EXPECT_EQ(board->GetNumberOfSpaceOnBoard(), 0);
    for (int r = 0; r < kSize; ++r)
        for (int col = 0; col < kSize; ++col) EXPECT_TRUE(onBoard(board->getItem(r, col))) << r << "," << col;
}

TEST_F(BoardPlayTest, BoardLeftWithoutALinkByAKnifeCutIsReshuffled) {
    // No two of a kind touch, and the refills are crab-apples, which never link.
    build({",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,K,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,"},
          stageWith({{ItemType::CRAB_APPLE.getID(), 1}}));
    finger.down(at(3, 3));
    finger.moveBy(Point(-250, 0));
    finger.up();
    seconds(2);
    EXPECT_EQ(events.count("onKnifeDidCut"), 1);
    EXPECT_EQ(events.count("onItemsDidFall"), 0) << "nobody is told of a knife's refill";
    EXPECT_EQ(events.count("onBoardWillShuffle"), 1);
}
