#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Fruit.h"
#include "board/Hourglass.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "common/RectangleNode.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/input/Touch.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/BitmapFontLabel.h"
#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "levelplay/Glass.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "resources/DesignResolution.h"
#include "shell/AppDelegate.h"
#include "shell/MapScene.h"
#include "support/EngineFixture.h"
#include "support/Finger.h"
#include "support/LogCapture.h"
#include "support/NodeSearch.h"
#include "support/Tap.h"
#include "support/TemporaryDirectory.h"

namespace {
constexpr int kSecond = 60;

// A play screen whose first board is drawn from a picture, rows from the top
// (row 6) down: 'K' knife, '*' bomb, 'H' hourglass, 'P' peach, any other a plain fruit
// of its column.
class FixedBoardScreen : public MainGameScene {
public:
    static FixedBoardScreen* create(int level, const Stage& stage, const std::vector<std::string>& picture) {
        auto* screen = new FixedBoardScreen();
        static const ItemType* const kFillers[] = {&ItemType::COCO, &ItemType::TOMATO, &ItemType::CARROT,
                                                   &ItemType::STRAWBERRY};
        for (int row = 0; row < 7; ++row) {
            screen->rows_[row] = screen->cells_[row];
            for (int column = 0; column < 7; ++column) {
                switch (picture[6 - row][column]) {
                    case 'K': screen->cells_[row][column] = &ItemType::KNIFE; break;
                    case '*': screen->cells_[row][column] = &ItemType::BOMB; break;
                    case 'H': screen->cells_[row][column] = &ItemType::HOURGLASS; break;
                    case 'P': screen->cells_[row][column] = &ItemType::PEACH; break;
                    default: screen->cells_[row][column] = kFillers[column % 4];
                }
            }
        }
        return createAutoreleased(screen, [&](FixedBoardScreen& s) { return s.init(level, stage); });
    }
    const ItemType*** getInitTypes() override { return rows_; }

private:
    const ItemType* cells_[7][7] = {};
    const ItemType** rows_[7] = {};
};

// A real play screen on the running scene, with a fresh progress store.
struct PlayScreenTest : EngineFixture {
    TemporaryDirectory data;
    MainGameScene* screen = nullptr;
    Stage stage;

    void SetUp() override {
        EngineFixture::SetUp();
        SettingsStore::getInstance().setDataDirectory(data.path);
        theUserData.resetData();
        theUserData.setLastLevel(20);
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("background.plist");
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("maingameitem.plist");
        AppDelegate::connectScenes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SettingsStore::getInstance().setDataDirectory("");
    }

    // With a picture, the first board is drawn from it.
    void open(int level, const std::vector<std::string>& picture = {}) {
        ASSERT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str()));
        screen = picture.empty() ? MainGameScene::create(level, stage) : FixedBoardScreen::create(level, stage, picture);
        ASSERT_NE(screen, nullptr);
        scene()->addChild(screen);
        step();
    }
    // Through the start panel's play button, as the player starts.
    void start(int level, const std::vector<std::string>& picture = {}) {
        open(level, picture);
        ASSERT_NE(screen->getStartPanel(), nullptr);
        screen->getStartPanel()->onActionPerformed(nullptr, StartGameTarget::kPlayAction);
        ASSERT_EQ(screen->getStartPanel(), nullptr);
        step();
    }
    bool hasPanel(const char* name) const { return screen->getChildByName(name) != nullptr; }
    // Sends one finger along the cells, as the player would drag it.
    void drag(const std::vector<std::pair<int, int>>& cells) {
        Board* board = screen->getBoard();
        Finger finger(board->getWorldPosition(cells[0].first, cells[0].second));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            finger.move(board->getWorldPosition(cells[i].first, cells[i].second));
            step();
        }
    }
    // Three side-by-side cells of one plain fruit in a row, if the board has them.
    bool findRowOfThree(std::vector<std::pair<int, int>>& out) const {
        Board* board = screen->getBoard();
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column + 2 < 7; ++column) {
                Item* a = board->getItem(row, column);
                Item* b = board->getItem(row, column + 1);
                Item* c = board->getItem(row, column + 2);
                if (a && b && c && a->getItemType() == b->getItemType() && b->getItemType() == c->getItemType() &&
                    a->getItemType()->getID() < 8) {
                    out = {{row, column}, {row, column + 1}, {row, column + 2}};
                    return true;
                }
            }
        return false;
    }
};

TEST_F(PlayScreenTest, RefusesALevelWhoseStageCannotBePlayed) {
    LogCapture log;
    theUserData.setCurrentLevel(1);
    EXPECT_EQ(MainGameScene::createScene(101), nullptr);
    EXPECT_TRUE(log.hasError("stage101.plist"));
    EXPECT_EQ(theUserData.getCurrentLevel(), 1);
    for (int level = 0; level < 100; ++level) ASSERT_LE(theUserData.getNumberOfStars(level), 0) << level;
}

TEST_F(PlayScreenTest, CreatesThePlayableLevelVeiledUntilStarted) {
    SceneNode* created = MainGameScene::createScene(2);
    ASSERT_NE(created, nullptr);
    open(2);
    EXPECT_TRUE(screen->isTimeMode());
    EXPECT_EQ(screen->getCounterCaption()->getString(), "Time");
    EXPECT_EQ(screen->getCounterLabel()->getString(), "60");
    EXPECT_EQ(screen->getTargetCaption()->getString(), "Target 1");
    EXPECT_EQ(screen->getTargetLabel()->getString(), std::to_string(stage.getTarget()));
    EXPECT_EQ(screen->getDimmer()->getOpacity(), 200);
    EXPECT_EQ(theUserData.getCurrentLevel(), 1);
    EXPECT_EQ(l_pScene, screen);
    step(2 * kSecond);
    EXPECT_FLOAT_EQ(screen->getPlayTime(), 60);  // the clock waits for the start panel
}

TEST_F(PlayScreenTest, ClockCountsDownAndRunsOutIntoTheEnd) {
    start(2);
    EXPECT_EQ(screen->getCounterLabel()->getString(), "59");
    step(kSecond / 2);
    EXPECT_EQ(screen->getDimmer()->getOpacity(), 0);
    screen->setPlayTime(0.01f);
    step();
    EXPECT_FLOAT_EQ(screen->getPlayTime(), 0);
    EXPECT_TRUE(screen->isEnding());
    EXPECT_NE(screen->getChildByTag(MainGameScene::kGlassTag), nullptr);
    step(2 * kSecond);
    EXPECT_FALSE(screen->isEnding());
    EXPECT_TRUE(hasPanel("LoseGameLayer"));
    EXPECT_EQ(theUserData.getNumberOfStars(1), 0);
}

// Below 15 % of the time (9 of 60 s) the mascot warns of it, once a run.
TEST_F(PlayScreenTest, TheMascotWarnsOnceTheClockIsBelowFifteenPercent) {
    start(2);
    SkeletonAnimation* mascot = screen->getMascot();
    ASSERT_NE(mascot, nullptr);
    auto playing = [mascot] { return mascot->getCurrent(0)->getAnimationName(); };
    screen->setPlayTime(9);
    EXPECT_NE(playing(), "TimeEnd") << "exactly 15 %";
    screen->setPlayTime(8.9f);
    EXPECT_EQ(playing(), "TimeEnd");
    screen->onHint();  // the mascot turns to something else
    screen->setPlayTime(8);
    EXPECT_NE(playing(), "TimeEnd") << "warned once";
}

// Time left that is not more than the frame's step runs out in that frame.
TEST_F(PlayScreenTest, TheLastFrameOfTimeEndsTheLevel) {
    start(2);
    screen->setPlayTime(1.0f / 60);
    step();
    EXPECT_FLOAT_EQ(screen->getPlayTime(), 0);
    EXPECT_TRUE(screen->isEnding());
}

TEST_F(PlayScreenTest, ScoreRisesWhenThePopUpsArrive) {
    start(2);
    for (int i = 0; i < 5; ++i) screen->addScore(Point(100, 100), 3, 1);
    screen->addScore(Point(100, 100), 2, 2);
    std::vector<std::string> popups;
    for (SceneNode* child : screen->getChildren())
        if (child->getTag() == MainGameScene::kScorePopupTag)
            popups.push_back(static_cast<BitmapFontLabel*>(child)->getString());
    EXPECT_EQ(popups, (std::vector<std::string>{"+3", "+3", "+3", "+3", "+3", "2x2"}));
    step(kSecond + 6);
    EXPECT_EQ(screen->getScore(), 0) << "1.1 s";
    step(9);
    EXPECT_EQ(screen->getScore(), 19);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "19");
}

TEST_F(PlayScreenTest, StarsTargetsAndTheBestStarRule) {
    start(2);
    theUserData.setNumberOfStars(1, 3);
    screen->setScore(stage.getTarget2());  // straight past the first target
    EXPECT_EQ(screen->getCurrentTarget(), 2);
    EXPECT_EQ(screen->getTargetCaption()->getString(), "Target 3");
    EXPECT_EQ(screen->getTargetLabel()->getString(), std::to_string(stage.getTarget3()));
    EXPECT_FALSE(screen->isEnding());
    screen->onTimeOut();
    step(2 * kSecond);
    EXPECT_TRUE(hasPanel("WinGameLayer"));
    EXPECT_EQ(theUserData.getNumberOfStars(1), 3);

    screen->onRetryGame();
    step();
    EXPECT_EQ(screen->getScore(), 0);
    EXPECT_EQ(screen->getTargetCaption()->getString(), "Target 1");
    EXPECT_EQ(screen->getChildByTag(MainGameScene::kGlassTag), nullptr);
    theUserData.setNumberOfStars(1, 1);
    screen->setScore(stage.getTarget3());  // three stars end the level with time left
    EXPECT_TRUE(screen->isEnding());
    step(2 * kSecond);
    EXPECT_EQ(theUserData.getNumberOfStars(1), 3);
}

TEST_F(PlayScreenTest, MovesRunOutOnlyWithALimit) {
    start(10);
    EXPECT_FALSE(screen->isTimeMode());
    EXPECT_EQ(screen->getCounterCaption()->getString(), "Moves");
    screen->setCurrentMove(1);
    screen->onFinishMoved();
    EXPECT_EQ(screen->getCounterLabel()->getString(), "0");
    EXPECT_TRUE(screen->isEnding());

    screen->onRetryGame();
    EXPECT_EQ(screen->getCurrentMove(), 28);
    screen->setCurrentMove(-1);
    for (int i = 0; i < 50; ++i) screen->onFinishMoved();
    EXPECT_FALSE(screen->isEnding());
}

TEST_F(PlayScreenTest, BackKeyPausesAndResumeGoesOn) {
    LogCapture log;
    start(2);
    director().dispatchKey(KeyCode::Home, false);
    EXPECT_TRUE(log.has("You pressed home button"));

    float before = screen->getPlayTime();
    director().dispatchKey(KeyCode::Back, false);
    step(kSecond);
    EXPECT_FLOAT_EQ(screen->getPlayTime(), before);
    EXPECT_TRUE(screen->getPausePanel()->isVisible());
    EXPECT_EQ(screen->getDimmer()->getOpacity(), 200);
    EXPECT_EQ(log.count("showInterstitialAd"), 1u);  // 0.7 s after the key, paused screen or not

    // The hidden pause panel heard the same key and started the 1.5-second
    // fade to the map; the screen runs on until the fade ends.
    screen->onResumeGame();
    step(kSecond / 4);
    EXPECT_LT(screen->getPlayTime(), before);
    step(kSecond / 2);
    Scene* running = director().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<MapScene*>(running->getChildren().front()), nullptr);
}

// The record as the next run would read it from disk.
UserData storedRecord(const std::string& directory) {
    SettingsStore::getInstance().setDataDirectory(directory);
    UserData stored;
    EXPECT_TRUE(stored.loadData());
    return stored;
}

// A back key at any moment of the end countdown, once or twice, waits for the
// end panel: the result is decided and on disk as if no key had come.
TEST_F(PlayScreenTest, TheBackKeysDuringTheEndCountdownKeepTheResult) {
    LogCapture quiet;
    for (KeyCode key : {KeyCode::Back, KeyCode::Backspace}) {
        for (int presses = 1; presses <= 2; ++presses) {
            int moments = 0;
            for (int frame = 0;; ++frame) {
                SCOPED_TRACE(::testing::Message() << (key == KeyCode::Back ? "back" : "backspace") << " x" << presses
                                                  << " at frame " << frame);
                theUserData.setLastLevel(1);
                theUserData.setNumberOfStars(1, 0);
                start(2);
                screen->setScore(stage.getTarget2());
                screen->onTimeOut();
                step(frame);
                if (!screen->isEnding()) {  // every moment of the wait is done
                    screen->removeFromParent();
                    break;
                }
                ++moments;
                // A double press comes one frame apart, both within the wait.
                for (int press = 0; press < presses && screen->isEnding(); ++press) {
                    director().dispatchKey(key, true);
                    director().dispatchKey(key, false);
                    step();
                }
                step(2 * kSecond);
                ASSERT_TRUE(hasPanel("WinGameLayer"));
                EXPECT_FALSE(screen->getPausePanel()->isVisible());
                ASSERT_EQ(director().getRunningScene(), scene()) << "left for the map before the end";
                const UserData stored = storedRecord(data.path);
                ASSERT_EQ(stored.getNumberOfStars(1), 2);
                ASSERT_TRUE(stored.isLevelUnlocked(2)) << "the next level opens";
                ASSERT_EQ(stored.getCurrentLevel(), 2);
                screen->removeFromParent();
            }
            EXPECT_GE(moments, 90);
        }
    }
    // A level lost with the key in the wait is left as it was.
    theUserData.setLastLevel(1);
    theUserData.setNumberOfStars(1, 0);
    start(2);
    screen->onTimeOut();
    step(30);
    director().dispatchKey(KeyCode::Back, false);
    step(2 * kSecond);
    EXPECT_TRUE(hasPanel("LoseGameLayer"));
    EXPECT_EQ(director().getRunningScene(), scene());
    const UserData stored = storedRecord(data.path);
    EXPECT_EQ(stored.getNumberOfStars(1), 0);
    EXPECT_FALSE(stored.isLevelUnlocked(2));
}

// Once the end panel shows, a back key is its alone: the screen does not
// pause under it (with an ad of its own), and the panel takes the player to
// the map. (Win and lose panels share that answer.)
TEST_F(PlayScreenTest, ABackKeyOnTheEndPanelIsAnsweredByThePanelAlone) {
    LogCapture log;
    start(2);
    screen->setScore(stage.getTarget());
    screen->onTimeOut();
    step(2 * kSecond);
    ASSERT_TRUE(hasPanel("WinGameLayer"));
    ASSERT_EQ(log.count("showInterstitialAd"), 1u);
    director().dispatchKey(KeyCode::Back, true);
    director().dispatchKey(KeyCode::Back, false);
    // A pause's ad would come 0.7 s after the key, within the fade.
    step(kSecond);
    EXPECT_FALSE(screen->getPausePanel()->isVisible());
    EXPECT_EQ(log.count("showInterstitialAd"), 1u) << "no second ad for a pause";
    step(2 * kSecond);  // the screen is gone with the fade
    Scene* running = director().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<MapScene*>(running->getChildren().front()), nullptr);
}

// The two ways into the end that first hold the screen paused until they
// hand the level to the end countdown.
const struct EndUnderway {
    const char* what;
    std::vector<std::string> picture;
    void (*begin)(MainGameScene*);
} kEndsUnderway[] = {
    {"the fire after the knife cut a bomb",
     {".......", ".......", ".......", "..K*...", ".......", ".......", "......."},
     [](MainGameScene* screen) {
         Board* board = screen->getBoard();
         Finger finger(board->getWorldPosition(3, 2));
         finger.moveBy(Point(70, 0));
     }},
    {"an hourglass running out",
     {".......", ".......", ".......", "...H...", ".......", ".......", "......."},
     [](MainGameScene* screen) { static_cast<Hourglass*>(screen->getBoard()->getItem(3, 3))->setLifeTime(0.01f); }},
};

// A back key at any moment of either, either key, waits for the end panel.
TEST_F(PlayScreenTest, TheBackKeysWhileTheFireOrAnHourglassEndsTheLevelKeepTheResult) {
    LogCapture quiet;
    for (const EndUnderway& c : kEndsUnderway) {
        int moments = 0;
        for (int frame = 0;; ++frame) {
            const KeyCode key = frame % 2 ? KeyCode::Backspace : KeyCode::Back;
            SCOPED_TRACE(::testing::Message() << c.what << ", key " << static_cast<int>(key) << " at frame " << frame);
            theUserData.setLastLevel(1);
            theUserData.setNumberOfStars(1, 0);
            start(2, c.picture);
            step(kSecond);  // the first board has landed
            screen->setScore(stage.getTarget2());
            c.begin(screen);
            step();
            ASSERT_TRUE(screen->isPaused());
            step(frame);
            if (screen->isEnding()) {  // the end countdown has the level now
                screen->removeFromParent();
                break;
            }
            ++moments;
            director().dispatchKey(key, true);
            director().dispatchKey(key, false);
            step(4 * kSecond);
            ASSERT_EQ(director().getRunningScene(), scene()) << "left for the map before the end";
            ASSERT_TRUE(hasPanel("WinGameLayer"));
            const UserData stored = storedRecord(data.path);
            ASSERT_EQ(stored.getNumberOfStars(1), 2);
            ASSERT_TRUE(stored.isLevelUnlocked(2)) << "the next level opens";
            screen->removeFromParent();
        }
        EXPECT_GT(moments, kSecond / 2);
    }
}

// The pause button waits as well: its panel could resume play in the middle
// of the end, or leave for the map with the result undecided.
TEST_F(PlayScreenTest, ThePauseButtonWaitsWhileTheFireOrAnHourglassEndsTheLevel) {
    LogCapture quiet;
    for (const EndUnderway& c : kEndsUnderway) {
        SCOPED_TRACE(c.what);
        theUserData.setLastLevel(1);
        theUserData.setNumberOfStars(1, 0);
        start(2, c.picture);
        step(kSecond);
        screen->setScore(stage.getTarget2());
        c.begin(screen);
        step(10);
        const float clock = screen->getPlayTime();
        tap(findButton(screen, MainGameScene::kPauseAction));
        step(10);
        EXPECT_FALSE(screen->getPausePanel()->isVisible());
        EXPECT_FLOAT_EQ(screen->getPlayTime(), clock);
        step(4 * kSecond);
        ASSERT_TRUE(hasPanel("WinGameLayer"));
        EXPECT_EQ(storedRecord(data.path).getNumberOfStars(1), 2);
        screen->removeFromParent();
    }
}

// The peach beside the hourglass doubles the whole seconds left, never past
// the stage's time (60 s on level 2), and takes both items away.
TEST_F(PlayScreenTest, DoubleTimeDoublesTheTimeLeftUpToTheStagesTime) {
    const struct {
        float left;
        float after;
    } cases[] = {{20, 40}, {12.7f, 25}, {45, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        start(2, {".......", ".......", ".......", "...H...", ".......", ".......", "P......"});
        step(kSecond);
        Board* board = screen->getBoard();
        RefPtr<Item> peach(board->getItem(0, 0));
        RefPtr<Item> hourglass(board->getItem(3, 3));
        ASSERT_TRUE(peach->isPeach() && hourglass->isHourglass());
        // As the board's animation does: the screen held, then the event.
        screen->setPaused(true);
        screen->setPlayTime(c.left);
        screen->onPeachConflictHourglass(static_cast<Fruit*>(peach.get()), static_cast<Hourglass*>(hourglass.get()));
        step(kSecond);
        EXPECT_FLOAT_EQ(screen->getPlayTime(), c.after);
        EXPECT_NE(board->getItem(0, 0), peach.get());
        EXPECT_NE(board->getItem(3, 3), hourglass.get());
        screen->removeFromParent();
    }
}

// On a level played by moves the peach and the hourglass stay, and no time
// is added.
TEST_F(PlayScreenTest, OnAMovesLevelThePeachAndTheHourglassStay) {
    start(1, {".......", ".......", ".......", "...H...", ".......", ".......", "P......"});
    ASSERT_FALSE(screen->isTimeMode());
    step(kSecond);
    Board* board = screen->getBoard();
    Item* peach = board->getItem(0, 0);
    Item* hourglass = board->getItem(3, 3);
    screen->onPeachConflictHourglass(static_cast<Fruit*>(peach), static_cast<Hourglass*>(hourglass));
    step(kSecond);
    EXPECT_EQ(board->getItem(0, 0), peach);
    EXPECT_EQ(board->getItem(3, 3), hourglass);
}

// A pause the player takes while the board holds the screen still for an
// animation of its own lasts until the player resumes: the animation's end
// does not run the clock behind the panel.
TEST_F(PlayScreenTest, APauseTakenDuringABoardAnimationHoldsUntilResumed) {
    const struct {
        const char* what;
        void (*begin)(Board*);
    } cases[] = {
        {"a reshuffle", [](Board* board) { ASSERT_TRUE(board->shuffle()); }},
        {"the peach and hourglass animation",
         [](Board* board) {
             board->setItem(3, 4, &ItemType::PEACH);
             ASSERT_TRUE(board->isPeachConflictRunning());
         }},
    };
    LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(2, {".......", ".......", ".......", "...H...", ".......", ".......", "......."});
        step(kSecond);
        c.begin(screen->getBoard());
        step(10);
        tap(findButton(screen, MainGameScene::kPauseAction));
        ASSERT_TRUE(screen->getPausePanel()->isVisible());
        step(4 * kSecond);  // both animations are over (the double time shows under the panel)
        const float clock = screen->getPlayTime();
        step(2 * kSecond);
        EXPECT_TRUE(screen->isPaused());
        EXPECT_FLOAT_EQ(screen->getPlayTime(), clock);
        tap(findButton(screen->getPausePanel(), PauseGameLayer::kResumeAction));
        step(kSecond);
        EXPECT_FALSE(screen->isPaused());
        EXPECT_LT(screen->getPlayTime(), clock);
        screen->removeFromParent();
    }
}

// A cut still running when the player paused can end the level: the end takes
// the screen from under the pause panel, whose home button would otherwise
// leave with the result undecided.
TEST_F(PlayScreenTest, TheEndTakesTheScreenFromUnderThePausePanel) {
    LogCapture quiet;
    theUserData.setLastLevel(1);
    start(2);
    screen->setScore(stage.getTarget());
    tap(findButton(screen, MainGameScene::kPauseAction));
    ASSERT_TRUE(screen->getPausePanel()->isVisible());
    screen->onTimeOut();
    EXPECT_FALSE(screen->getPausePanel()->isVisible());
    step(2 * kSecond);
    EXPECT_TRUE(hasPanel("WinGameLayer"));
    EXPECT_EQ(storedRecord(data.path).getNumberOfStars(1), 1);
}

// Every end asks for an ad 0.4 s later, also the one a shuffle that found no
// link decides on its paused screen, and also when the player retries at once.
TEST_F(PlayScreenTest, AnAdFollowsEveryEndOfTheLevel) {
    const struct {
        const char* what;
        bool won;
        bool noLink;
        bool retry;
    } cases[] = {
        {"lost, no link left", false, true, false},
        {"won, no link left", true, true, false},
        {"lost, no link left, retried at once", false, true, true},
        {"won when time ran out, retried at once", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        start(2);
        if (c.won) screen->setScore(stage.getTarget());
        if (c.noLink) {
            screen->onBoardWillShuffle();  // as the board's shuffle does first
            screen->onNoLink();
        } else {
            screen->onTimeOut();
            step(92);
        }
        EXPECT_TRUE(hasPanel(c.won ? "WinGameLayer" : "LoseGameLayer"));
        if (c.retry) screen->onRetryGame();
        step(20);
        EXPECT_EQ(log.count("showInterstitialAd"), 0u);
        step(5);
        EXPECT_EQ(log.count("showInterstitialAd"), 1u);
        screen->removeFromParent();
    }
}

TEST_F(PlayScreenTest, ALinkDrawnOnTheBoardScores) {
    start(2);
    std::vector<std::pair<int, int>> cells;
    if (!findRowOfThree(cells)) GTEST_SKIP() << "no row of three on this board";
    drag(cells);
    step(3 * kSecond);
    EXPECT_EQ(screen->getScore(), 3);  // three items of (3 - 2) points each
}

TEST_F(PlayScreenTest, OnATabletThePlatesStandLower) {
    open(2);
    Point target = screen->getTargetLabel()->getParent()->getPosition();
    Point score = screen->getScoreLabel()->getParent()->getPosition();
    l_bDesignForTablets = true;
    open(2);
    l_bDesignForTablets = false;
    EXPECT_EQ(screen->getTargetLabel()->getParent()->getPosition(), target - Point(0, 40));
    EXPECT_EQ(screen->getScoreLabel()->getParent()->getPosition(), score - Point(0, 20));
}

TEST_F(PlayScreenTest, GlassSwallowsOnlyWhileVisible) {
    open(2);
    Glass* glass = Glass::create();
    glass->setContentSize(Size(100, 100));
    screen->addChild(glass);
    Touch inside(0, Point(50, 50)), outside(0, Point(150, 50));
    EXPECT_TRUE(glass->onTouchBegan(&inside, nullptr));
    EXPECT_FALSE(glass->onTouchBegan(&outside, nullptr));
    screen->setVisible(false);
    EXPECT_FALSE(glass->onTouchBegan(&inside, nullptr));
}
}  // namespace
