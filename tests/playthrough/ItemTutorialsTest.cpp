#include <algorithm>
#include <string>
#include <vector>

#include "board/ItemType.h"
#include "board/Stage.h"
#include "levelplay/PauseGameLayer.h"
#include "levelplay/WinGameLayer.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"
#include "support/PlaythroughFixture.h"
#include "tutorials/BombTutorial.h"
#include "tutorials/HourglassTutorial.h"
#include "tutorials/KnifeTutorial.h"

namespace {

enum class Screen { Plain, Knife, Bomb, Hourglass };

const char* nameOf(Screen screen) {
    switch (screen) {
        case Screen::Plain: return "plain";
        case Screen::Knife: return "knife";
        case Screen::Bomb: return "bomb";
        case Screen::Hourglass: return "hourglass";
    }
    return "?";
}

Screen screenOf(const MainGameScene* level) {
    if (dynamic_cast<const KnifeTutorial*>(level)) return Screen::Knife;
    if (dynamic_cast<const BombTutorial*>(level)) return Screen::Bomb;
    if (dynamic_cast<const HourglassTutorial*>(level)) return Screen::Hourglass;
    return Screen::Plain;
}

class ItemTutorialsTest : public PlaythroughTest {
protected:
    // What the level's stage draws, read as the game reads it.
    struct Draws {
        bool knife, bomb, hourglass;
    };
    static Draws drawsOf(int level) {
        Stage stage;
        EXPECT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str()));
        return {stage.hasItem(ItemType::KNIFE.getID()), stage.hasItem(ItemType::BOMB.getID()),
                stage.hasItem(ItemType::HOURGLASS.getID()) && stage.hasItem(ItemType::PEACH.getID())};
    }

    Board* startTutorial(MainGameScene* level) {
        pressPlay(level);
        seconds(1.1f);  // touches pass once the overlay has faded in
        return level->getBoard();
    }

    // Each script with the player's finger on its cells.
    void playKnife(KnifeTutorial* tutorial) {
        Board* board = startTutorial(tutorial);
        Point at = board->getWorldPosition(tutorial->getKnifeRow(), tutorial->getKnifeColumn());
        Finger finger(at);
        while (at.x > board->getWorldPosition().x - 40) {  // westwards, off the board
            at.x -= 20;
            finger.move(at);
            step();
        }
        finger.up();
        EXPECT_TRUE(theUserData.isPlayedKnifeTutorial());
    }
    void playBomb(BombTutorial* tutorial) {
        Board* board = startTutorial(tutorial);
        Finger finger(board->getWorldPosition(tutorial->getBombRow(), tutorial->getBombColumn()));
        seconds(1.2f);  // held until it goes off
        EXPECT_TRUE(theUserData.isPlayedBombTutorial());
    }
    void playHourglass(HourglassTutorial* tutorial) {
        Board* board = startTutorial(tutorial);
        std::vector<Cell> line;
        for (int row = tutorial->getTopRow(); row >= tutorial->getBottomRow(); --row)
            line.push_back({row, tutorial->getColumn()});
        drag(board, line);
        EXPECT_TRUE(theUserData.isPlayedHourglassTutorial());
    }

    // The script is over, its pieces gone, and the clock or the moves run again.
    void expectPlainPlayGoesOn(MainGameScene* level) {
        auto* tutorial = static_cast<Tutorial*>(level);
        EXPECT_TRUE(tutorial->isPlayedTutorial());
        EXPECT_EQ(tutorial->getOverlay(), nullptr);
        EXPECT_EQ(tutorial->getTouchBlocker(), nullptr);
        EXPECT_FALSE(tutorial->isPaused());
    }
};

// A new player wins level after level through the win panel's next button
// until both the knife and the bomb have been taught; each tutorial must come
// with the first level whose stage draws its item (the knife first when one
// level draws both), once, and every other level must play plain.
TEST_F(ItemTutorialsTest, TheKnifeAndBombComeWithTheFirstLevelsThatDrawThemAndOnlyThere) {
    MainGameScene* level = winTheFirstLevel();
    ASSERT_NE(level, nullptr);
    bool knifePlayed = false, bombPlayed = false, hourglassPlayed = false;
    int levelNumber = 1;
    while (!(knifePlayed && bombPlayed)) {
        ++levelNumber;
        ASSERT_LE(levelNumber, 100) << "a tutorial never came";
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        tapButton(winPanel(level), WinGameLayer::kNextAction);
        MainGameScene* next = waitFor<MainGameScene>();
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, level);
        level = next;

        const Draws draws = drawsOf(levelNumber);
        Screen expected = Screen::Plain;
        if (!knifePlayed && draws.knife)
            expected = Screen::Knife;
        else if (!bombPlayed && draws.bomb)
            expected = Screen::Bomb;
        else if (!hourglassPlayed && draws.hourglass)
            expected = Screen::Hourglass;
        ASSERT_STREQ(nameOf(screenOf(level)), nameOf(expected));

        if (expected == Screen::Plain) {
            // Only the way on: three stars at once, through the screen's setScore.
            pressPlay(level);
            level->setScore(level->getStage().getTarget3());
            seconds(1.6f);
            ASSERT_NE(winPanel(level), nullptr);
            continue;
        }
        if (expected == Screen::Knife) {
            playKnife(static_cast<KnifeTutorial*>(level));
            knifePlayed = true;
        } else if (expected == Screen::Bomb) {
            playBomb(static_cast<BombTutorial*>(level));
            bombPlayed = true;
        } else {
            playHourglass(static_cast<HourglassTutorial*>(level));
            hourglassPlayed = true;
        }
        seconds(4);  // the item's work and the overlay's fade
        expectPlainPlayGoesOn(level);
        ASSERT_TRUE(winWithThreeStars(level));
    }
    UserData stored = storedRecord();
    EXPECT_TRUE(stored.isPlayedKnifeTutorial() && stored.isPlayedBombTutorial());
    EXPECT_EQ(stored.isPlayedHourglassTutorial(), hourglassPlayed);
    EXPECT_EQ(stored.getLastLevel(), levelNumber);
    for (int index = 0; index < levelNumber; ++index) ASSERT_EQ(stored.getNumberOfStars(index), 3) << index;
}

// A player who has come as far as the first level with hourglasses, back in
// a new run: the map's pages lead there and the level teaches the
// hourglass; the level before it, and the same level afterwards, play plain.
TEST_F(ItemTutorialsTest, TheHourglassComesWithTheFirstLevelThatDrawsHourglassesAndPeaches) {
    int first = 2;
    while (first <= 100 && !drawsOf(first).hourglass) ++first;
    ASSERT_LE(first, 100);
    // The record an earlier run left: every level before it won, every other tutorial played.
    theUserData.setPlayedHandTutorial(true);
    theUserData.setPlayedKnifeTutorial(true);
    theUserData.setPlayedBombTutorial(true);
    theUserData.setLastLevel(first - 1);
    for (int index = 0; index < first - 1; ++index) theUserData.setNumberOfStars(index, 3);

    launch();
    ASSERT_NE(reachTheMap(), nullptr);
    struct Visit {
        int level;
        const char* screen;
    };
    for (const Visit& visit : {Visit{first - 1, "plain"}, Visit{first, "hourglass"}, Visit{first, "plain"}}) {
        SCOPED_TRACE(std::to_string(visit.level) + " " + visit.screen);
        ASSERT_NE(turnToPageOf(visit.level), nullptr);
        MainGameScene* level = openLevel(visit.level);
        ASSERT_NE(level, nullptr);
        ASSERT_STREQ(nameOf(screenOf(level)), visit.screen);
        if (auto* tutorial = dynamic_cast<HourglassTutorial*>(level)) {
            EXPECT_FLOAT_EQ(tutorial->getPlayTime(), tutorial->getStage().getTime() * 0.7f);
            playHourglass(tutorial);
            seconds(4);  // the overlay's fade and the peach's meeting with the hourglass
            expectPlainPlayGoesOn(tutorial);
            EXPECT_TRUE(storedRecord().isPlayedHourglassTutorial());
        } else {
            EXPECT_FLOAT_EQ(level->getPlayTime(), std::max(0, level->getStage().getTime()));
            pressPlay(level);
        }
        tapButton(level, MainGameScene::kPauseAction);
        tapButton(level->getPausePanel(), PauseGameLayer::kHomeAction);
        ASSERT_NE(waitFor<MapScene>(), nullptr);
    }
}

}  // namespace
