/*
 * Lets the bot play whole levels on a real board and checks the outcome from two sides. One side
 * compares JSON summaries: the same level, player and number of runs must give the same text. The
 * other is a listener called before a move starts and before a link is released; it judges the
 * move against the board as it stands then, and remembers the items so that the next call can
 * check what became of them. The level tests need the content that AutoPlayFixture loads, while
 * the quantile test at the end works on plain numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "autoplay/AutoPlayFixture.h"
#include "autoplay/AutoPlayReport.h"
#include "autoplay/AutoPlaySession.h"
#include "autoplay/IAutoPlayListener.h"
#include "autoplay/MovePlanner.h"
#include "board/Board.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "board/Linker.h"
#include "board/Stage.h"
#include "engine/io/Json.h"

namespace {
using Move = MovePlanner::Move;
using Cell = MovePlanner::Cell;

Stage stageOf(int level) {
    Stage stage;
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value. A stage
    // that fails to load marks the test as failed and is still returned.
    EXPECT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str()));
    return stage;
}

// Judges every move the bot starts by the rules as a player reads them,
// without the board's own code: a link is three or more touching cells, each
// a free fruit or peach, every fruit of one kind; a knife is dragged along
// its own row or column and never onto a bomb; a bomb is pressed where one is.
// At the release it checks that the board took every cell into its link,
// and when the next move starts, that the last one took away what it meant to.
struct Referee : IAutoPlayListener {
    // The counters add up over all levels this referee watches, so a test can demand that each
    // kind of move really came up.
    int links = 0;
    int linksWithPeaches = 0;
    int knives = 0;
    int bombs = 0;
    // The items of the current link in the order of the drag. Holding references lets them be
    // compared and questioned after the board has let go of them.
    std::vector<RefPtr<Item>> dragged;
    // What the latest move has to take off the board, checked when another move starts.
    std::vector<RefPtr<Item>> toGo;

    void onMoveWillStart(const Board& board, const Move& move) override {
        // An item that has left the board has no parent. The list outlives a level, so the items
        // of one level's last move are checked at the first move of the next level.
        for (const RefPtr<Item>& item : toGo) EXPECT_EQ(item->getParent(), nullptr) << "an item the move missed";
        toGo.clear();
        ASSERT_FALSE(move.path.empty());
        if (move.kind == MovePlanner::Kind::Link) judgeLink(board, move);
        if (move.kind == MovePlanner::Kind::Knife) judgeKnife(board, move);
        if (move.kind == MovePlanner::Kind::Bomb) {
            ++bombs;
            Item* bomb = board.getItem(move.path[0].row, move.path[0].column);
            EXPECT_TRUE(bomb && bomb->isBomb());
            // Only the bomb itself is noted; what its blast takes along is not judged.
            toGo.emplace_back(bomb);
        }
    }

    void judgeLink(const Board& board, const Move& move) {
        ++links;
        EXPECT_GE(move.path.size(), 3u);
        dragged.clear();
        std::set<std::pair<int, int>> seen;
        // Stays null while the link has shown only peaches; the first fruit sets it. Peach,
        // banana, peach, banana passes, and an orange after that fails.
        const ItemType* kind = nullptr;
        bool peach = false;
        for (std::size_t i = 0; i < move.path.size(); ++i) {
            const Cell& cell = move.path[i];
            EXPECT_TRUE(seen.insert({cell.row, cell.column}).second) << "a cell twice";
            if (i > 0) {
                // Diagonal neighbours touch as well: (2,3) to (3,4) differs by 1 and 1 and passes,
                // (2,3) to (2,5) differs by 2 columns and fails.
                int rows = std::abs(cell.row - move.path[i - 1].row);
                int columns = std::abs(cell.column - move.path[i - 1].column);
                EXPECT_TRUE(rows <= 1 && columns <= 1) << "cells that do not touch";
            }
            Item* item = board.getItem(cell.row, cell.column);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isFruit() || item->isPeach());
            EXPECT_EQ(item->getFrozenLevel(), 0);
            EXPECT_TRUE(item->isAvailable());
            if (item->isPeach()) {
                peach = true;
            } else if (!kind) {
                kind = item->getItemType();
            } else {
                EXPECT_EQ(item->getItemType(), kind) << "two kinds in one link";
            }
            dragged.emplace_back(item);
        }
        // A copy, since dragged is still needed at the release while toGo waits for the next move.
        toGo = dragged;
        // Adds 0 or 1, so a link with two peaches counts once.
        linksWithPeaches += peach;
    }

    void judgeKnife(const Board& board, const Move& move) {
        ++knives;
        const Cell& origin = move.path[0];
        Item* knife = board.getItem(origin.row, origin.column);
        ASSERT_TRUE(knife && knife->isKnife());
        toGo.emplace_back(knife);
        // The first step sets the direction for the whole drag. A path with just the knife's own
        // cell counts as a row and skips the loop.
        bool alongRow = move.path.size() < 2 || move.path[1].row == origin.row;
        for (std::size_t i = 1; i < move.path.size(); ++i) {
            const Cell& cell = move.path[i];
            EXPECT_EQ(alongRow ? cell.row : cell.column, alongRow ? origin.row : origin.column);
            // A sum of 1 means one cell along one axis, which rules out a diagonal step, a gap and
            // standing still.
            EXPECT_EQ(std::abs(cell.row - move.path[i - 1].row) + std::abs(cell.column - move.path[i - 1].column), 1);
            Item* item = board.getItem(cell.row, cell.column);
            EXPECT_FALSE(item && item->isBomb()) << "the knife would set off a bomb";
            // The knife may pass over an empty cell, which has nothing to remove.
            if (item) toGo.emplace_back(item);
        }
    }

    void onLinkWillRelease(const Board& board, const Move&) override {
        // Relies on judgeLink having filled dragged for this same link when the move started.
        // Comparing the pointers in order finds a cell the board skipped as well as one taken out
        // of turn.
        std::vector<Item*> taken = board.getLinker()->getItemStack();
        ASSERT_EQ(taken.size(), dragged.size()) << "the board refused part of the link";
        for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], dragged[i].get());
    }
};

struct AutoPlaySessionTest : AutoPlayFixture {
    std::string summary(int level, int runs, PlayerStyle player = PlayerStyle::Expert) {
        // Each call gets its own report and session, so equal text from two calls shows that
        // nothing left behind by the first changes the second.
        AutoPlayReport report(level, stageOf(level), player);
        EXPECT_TRUE(AutoPlaySession(level, player).play(runs, report));
        return report.toJson();
    }
};

TEST_F(AutoPlaySessionTest, TheSummaryOfALevelIsTheSameEveryTime) {
    std::string first = summary(1, 2);
    std::string second = summary(1, 2);
    EXPECT_EQ(first, second);

    ReadResult<Json> parsed = Json::parse(first);
    ASSERT_TRUE(parsed) << parsed.getError();
    const Json& json = parsed.getValue();
    EXPECT_EQ(json.find("level")->asNumber(), 1);
    EXPECT_EQ(json.find("player")->asString(), "expert");
    EXPECT_EQ(json.find("mode")->asString(), "moves");
    EXPECT_EQ(json.find("runs")->asNumber(), 2);
    const Json* stars = json.find("stars");
    double counted = 0;
    // Every run falls under one star count from 0 to 3, so the four together must give the 2 runs
    // played.
    for (const char* count : {"0", "1", "2", "3"}) counted += stars->find(count)->asNumber();
    EXPECT_EQ(counted, 2);
    const Json* score = json.find("score");
    EXPECT_LE(score->find("min")->asNumber(), score->find("median")->asNumber());
    EXPECT_LE(score->find("median")->asNumber(), score->find("max")->asNumber());
    EXPECT_GT(json.find("moves")->find("max")->asNumber(), 0);
}

TEST_F(AutoPlaySessionTest, TheCasualPlayerPlaysTheSameGameFromTheSameSeed) {
    // A level played by moves, through the hand tutorial, and a timed one.
    for (int level : {1, 2}) {
        std::string first = summary(level, 2, PlayerStyle::Casual);
        // The casual planner makes random draws, so equal summaries mean that those draws repeat
        // too.
        EXPECT_EQ(first, summary(level, 2, PlayerStyle::Casual)) << "level " << level;
        ReadResult<Json> parsed = Json::parse(first);
        ASSERT_TRUE(parsed) << parsed.getError();
        const Json& json = parsed.getValue();
        EXPECT_EQ(json.find("player")->asString(), "casual");
        EXPECT_GT(json.find("score")->find("min")->asNumber(), 0) << "level " << level;
        // The expert finds longer links.
        ReadResult<Json> expert = Json::parse(summary(level, 2));
        ASSERT_TRUE(expert) << expert.getError();
        EXPECT_LT(json.find("score")->find("median")->asNumber(), expert->find("score")->find("median")->asNumber());
    }
}

TEST_F(AutoPlaySessionTest, EveryLinkTheBotDragsIsOneTheBoardTakes) {
    for (PlayerStyle player : {PlayerStyle::Expert, PlayerStyle::Casual}) {
        // A new referee for each player style: the expert's moves cannot make up for a kind of
        // move the casual player never tried.
        Referee referee;
        // The hand tutorial's links on level 1; peaches, crab-apples and
        // knives on level 20, bombs and ice on level 19.
        for (int level : {1, 20, 19}) {
            AutoPlayReport report(level, stageOf(level), player);
            ASSERT_TRUE(AutoPlaySession(level, player, &referee).play(1, report));
            EXPECT_GT(report.getRuns().front().score, 0);
        }
        // Without these totals the test would also pass if the bot made no such move and the
        // referee had nothing to judge.
        EXPECT_GT(referee.links, 10);
        EXPECT_GT(referee.linksWithPeaches, 0);
        EXPECT_GT(referee.knives, 0);
        EXPECT_GT(referee.bombs, 0);
    }
}

TEST(AutoPlayReportTest, QuantilesReadBetweenTheSortedValues) {
    // Out of order on purpose, as quantile has to sort. With five values the position is q * 4:
    // 0.25 gives 1, which is 20, and 0.9 gives 3.6, which is 40 + 0.6 * 10 = 46.
    std::vector<double> values{40, 10, 30, 20, 50};
    EXPECT_EQ(AutoPlayReport::quantile(values, 0), 10);
    EXPECT_EQ(AutoPlayReport::quantile(values, 0.25), 20);
    EXPECT_EQ(AutoPlayReport::quantile(values, 0.5), 30);
    EXPECT_DOUBLE_EQ(AutoPlayReport::quantile(values, 0.9), 46);
    EXPECT_EQ(AutoPlayReport::quantile(values, 1), 50);
}
}  // namespace
