/*
 * Follows a level through its ways out other than winning: running out of moves and retrying, and
 * pausing to resume, replay or leave for the map. Both tests work on one live level screen and
 * hold pointers to it and its panels, since a retry or replay resets the screen rather than making
 * a new one. Board snapshots, the score, the clock and the stored record are taken before a step
 * and compared after it.
 */
#include <string>
#include <vector>

#include "levelplay/LoseGameLayer.h"
#include "levelplay/PauseGameLayer.h"
#include "levelplay/WinGameLayer.h"
#include "shell/MapScene.h"
#include "support/PlaythroughFixture.h"
#include "tutorials/HandTutorial.h"

namespace {

using Strings = std::vector<std::string>;

// Adds two board snapshots to the fixture. One compares the layout by kind, the other compares the
// very Item objects, so that even a swap of two pieces of the same kind would show.
class LevelFlowTest : public PlaythroughTest {
protected:
    // The kinds on the board, row by row.
    static std::vector<int> kinds(const Board* board) {
        std::vector<int> ids;
        for (int row = 0; row < board->getRows(); ++row)
            for (int column = 0; column < board->getColumns(); ++column) {
                const Item* item = board->getItem(row, column);
                // An empty cell becomes -1 instead of being skipped, so that an entry's position
                // still gives its cell: row times columns plus column.
                ids.push_back(item ? item->getItemType()->getID() : -1);
            }
        return ids;
    }
    static std::vector<const Item*> items(const Board* board) {
        std::vector<const Item*> held;
        for (int row = 0; row < board->getRows(); ++row)
            for (int column = 0; column < board->getColumns(); ++column) held.push_back(board->getItem(row, column));
        return held;
    }
};

TEST_F(LevelFlowTest, ALevelLostWhenItsMovesRunOutIsRetriedOnAFreshBoard) {
    launch();
    ASSERT_NE(reachTheMap(), nullptr);
    auto* level = dynamic_cast<HandTutorial*>(openLevel(1));
    ASSERT_NE(level, nullptr);
    playHandTutorial(level);

    // Every move a link of three, real touches all the way: far short of the target.
    int links = 0;
    while (!level->isEnding() && !losePanel(level) && links < 40 && playLink(level, true)) ++links;
    // The loop stops as soon as the level is ending, which can be before the panel is there, so it
    // gets two seconds to appear.
    seconds(2);
    ASSERT_NE(losePanel(level), nullptr) << "after " << links << " links, score " << level->getScore();
    EXPECT_EQ(level->getCurrentMove(), 0);
    // Shows that the level ended for want of moves while the score was still short, not by a late
    // win.
    EXPECT_LT(level->getScore(), level->getStage().getTarget());
    EXPECT_TRUE(shows(losePanel(level), std::to_string(level->getScore())));
    EXPECT_EQ(views().back(), "LoseGame-Level-1");
    EXPECT_EQ(music().back(), "sounds/gameover.mp3");
    EXPECT_EQ(adsShown, 1);
    EXPECT_EQ(storedRecord().getNumberOfStars(0), 0) << "a loss stores nothing";
    EXPECT_EQ(storedRecord().getLastLevel(), 0);

    // Taken before the tap, because the retry refills the board of this same screen. Kinds are
    // compared, since new Item objects in the old layout would not be a fresh board.
    const std::vector<int> lostBoard = kinds(level->getBoard());
    tapButton(losePanel(level), LoseGameLayer::kReplayAction);
    step();
    EXPECT_EQ(losePanel(level), nullptr) << "gone, so that it no longer answers the back key";
    EXPECT_EQ(settledLayer<MainGameScene>(), level) << "a retry keeps the screen";
    // The full allowance, which the retry must give back after the count had reached 0.
    const int moves = level->getStage().getActionCount();
    EXPECT_EQ(level->getScore(), 0);
    EXPECT_EQ(level->getCurrentMove(), moves);
    EXPECT_FALSE(level->isEnding());
    EXPECT_EQ(level->getChildByTag(MainGameScene::kGlassTag), nullptr);
    seconds(0.6f);
    EXPECT_NE(kinds(level->getBoard()), lostBoard) << "a fresh board, not the tutorial's";
    EXPECT_TRUE(playLink(level));
    EXPECT_EQ(level->getCurrentMove(), moves - 1);
    EXPECT_GT(level->getScore(), 0);
}

TEST_F(LevelFlowTest, PauseResumesReplaysOrLeavesForTheMap) {
    MainGameScene* first = winTheFirstLevel();
    ASSERT_NE(first, nullptr);
    tapButton(winPanel(first), WinGameLayer::kNextAction);
    MainGameScene* level = waitFor<MainGameScene>();
    ASSERT_NE(level, nullptr);
    // The rest of the test reads the clock, so it needs a level played against time rather than by
    // moves.
    ASSERT_TRUE(level->isTimeMode());
    pressPlay(level);
    seconds(1);
    // The panel exists while hidden and is only shown and hidden, so this one pointer serves for
    // the whole test.
    PauseGameLayer* pause = level->getPausePanel();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isVisible());

    // Paused: the clock stops and the board takes no touch.
    tapButton(level, MainGameScene::kPauseAction);
    EXPECT_TRUE(pause->isVisible());
    const float held = level->getPlayTime();
    const std::vector<const Item*> before = items(level->getBoard());
    std::vector<Cell> link = findLink(level->getBoard());
    // The drag must follow a link the board would accept in play; otherwise an unchanged board
    // would prove nothing about the pause.
    ASSERT_FALSE(link.empty());
    drag(level->getBoard(), link);
    seconds(3);
    // Three seconds have passed, so a clock that kept running would be well below the held value.
    EXPECT_FLOAT_EQ(level->getPlayTime(), held);
    EXPECT_EQ(items(level->getBoard()), before);
    EXPECT_EQ(level->getScore(), 0);

    tapButton(pause, PauseGameLayer::kResumeAction);
    EXPECT_FALSE(pause->isVisible());
    seconds(1);
    // Measured from the held value: if the clock stopped at 50, it must now be under 49.1.
    EXPECT_LT(level->getPlayTime(), held - 0.9f);
    EXPECT_TRUE(playLink(level));
    EXPECT_GT(level->getScore(), 0);

    // Replay from the pause panel: the full clock, no score, and play goes on at once.
    tapButton(level, MainGameScene::kPauseAction);
    tapButton(pause, PauseGameLayer::kReplayAction);
    step();
    EXPECT_FALSE(pause->isVisible());
    EXPECT_EQ(level->getScore(), 0);
    seconds(1);
    const float time = level->getStage().getTime();
    // The two bounds work together. With a clock of 60 the reading must lie between 58.5 and 59.5:
    // the upper bound shows that it runs, the lower that it was refilled, since about two seconds
    // had been played before the replay.
    EXPECT_LT(level->getPlayTime(), time - 0.5f);
    EXPECT_GT(level->getPlayTime(), time - 1.5f);

    // The menu key pauses as the button does and stays on the level.
    const int adsBefore = adsShown;
    press(KeyCode::Menu);
    EXPECT_TRUE(pause->isVisible());
    const float heldByKey = level->getPlayTime();
    seconds(1);
    EXPECT_EQ(settledLayer<MainGameScene>(), level);
    // The key must stop the clock as well as show the panel, so a second later the value is the
    // same.
    EXPECT_FLOAT_EQ(level->getPlayTime(), heldByKey);
    EXPECT_EQ(adsShown, adsBefore + 1) << "an ad 0.7 s after the key";
    tapButton(pause, PauseGameLayer::kResumeAction);
    seconds(0.5f);
    EXPECT_LT(level->getPlayTime(), heldByKey);

    // Home: the first map page; the level left unfinished stores nothing.
    tapButton(level, MainGameScene::kPauseAction);
    tapButton(pause, PauseGameLayer::kHomeAction);
    EXPECT_NE(waitFor<MapScene>(), nullptr);
    // Still 0, open but not won; the current level below was already 1 from winning the first
    // level.
    EXPECT_EQ(storedRecord().getNumberOfStars(1), 0);
    EXPECT_EQ(storedRecord().getCurrentLevel(), 1);
}

}  // namespace
