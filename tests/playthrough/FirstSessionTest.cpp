/*
 * Plays a new player's first session from the first launch to the second level, then a restart
 * that must find the progress again. Both tests start from a won first level and go on through the
 * win panel's next button. They compare three views of the same progress: the live theUserData,
 * the stored record, and what the screens, sounds and analytics show. Star and level indexes count
 * from zero, so index 0 is Level 1.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "levelplay/WinGameLayer.h"
#include "shell/MainMenuScene.h"
#include "shell/MapScene.h"
#include "support/PlaythroughFixture.h"
#include "tutorials/Tutorial.h"

namespace {

using Strings = std::vector<std::string>;

using FirstSessionTest = PlaythroughTest;

TEST_F(FirstSessionTest, ANewPlayerLearnsToLinkWinsTheFirstLevelAndGoesOnToTheSecond) {
    MainGameScene* first = winTheFirstLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shows(winPanel(first), "Level 1"));
    EXPECT_EQ(theUserData.getNumberOfStars(0), 3);
    // Zero stars means open but not yet won; a level that is still locked holds -1 instead.
    EXPECT_EQ(theUserData.getNumberOfStars(1), 0) << "the second level is open";
    EXPECT_EQ(views(), (Strings{"HomeScreen", "MapScreen", "WinGame-Level-2"}));
    // The last field follows the stars held when the level was chosen: 0 here, 3 when the won
    // level is opened again after the restart.
    EXPECT_EQ(events(), Strings{"MapScene|ChooseLevel|Level 1|0"});
    EXPECT_EQ(music().front(), "sounds/background.ogg") << "a new player has the sound on";
    EXPECT_EQ(music().back(), "sounds/winning.mp3");
    seconds(0.5f);
    EXPECT_EQ(adsShown, 1) << "an ad follows the end of a level";

    UserData stored = storedRecord();
    EXPECT_TRUE(stored.isPlayedHandTutorial());
    EXPECT_EQ(stored.getNumberOfStars(0), 3);
    // Counted from zero, so 1 is Level 2, the one just opened.
    EXPECT_EQ(stored.getCurrentLevel(), 1);
    EXPECT_EQ(stored.getLastLevel(), 1);

    tapButton(winPanel(first), WinGameLayer::kNextAction);
    MainGameScene* second = waitFor<MainGameScene>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(dynamic_cast<Tutorial*>(second), nullptr) << "the hand tutorial runs once";
    ASSERT_NE(second->getStartPanel(), nullptr);
    const int time = second->getStage().getTime();
    ASSERT_GT(time, 0) << "the second level is played against the clock";
    EXPECT_TRUE(shows(second->getStartPanel(), "Level 2"));
    EXPECT_TRUE(shows(second->getStartPanel(), "Time: " + std::to_string(time)));
    EXPECT_FLOAT_EQ(second->getPlayTime(), time);

    pressPlay(second);
    seconds(2);
    // Two seconds of play with a tenth to spare: from a clock of 60 the reading must be under
    // 58.1.
    EXPECT_LT(second->getPlayTime(), time - 1.9f) << "the clock runs";
    EXPECT_TRUE(playLink(second));
    EXPECT_GT(second->getScore(), 0);
}

TEST_F(FirstSessionTest, ProgressSurvivesARestart) {
    MainGameScene* first = winTheFirstLevel();
    ASSERT_NE(first, nullptr);
    tapButton(winPanel(first), WinGameLayer::kNextAction);
    MainGameScene* second = waitFor<MainGameScene>();
    ASSERT_NE(second, nullptr);
    pressPlay(second);
    step();
    tapButton(second, MainGameScene::kSoundAction);
    EXPECT_FALSE(theUserData.isSoundOn());
    EXPECT_FALSE(AudioEngine::getInstance().isBackgroundMusicPlaying());

    // The program ends mid-level and starts again.
    clearSounds();
    // Emptied before the relaunch, or the first run's Level 1 event would still be there when the
    // refused tap is checked for reporting nothing.
    clearAnalytics();
    launch();
    EXPECT_EQ(theUserData.getNumberOfStars(0), 3);
    EXPECT_EQ(theUserData.getLastLevel(), 1);
    EXPECT_TRUE(theUserData.isPlayedHandTutorial());
    EXPECT_FALSE(theUserData.isSoundOn());

    MapPage* map = reachTheMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(music().empty()) << "the switch stayed off";
    MapItem* won = levelButton(map, 1);
    ASSERT_NE(won, nullptr);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(won->getStarFrame(k), "NgoiSaoVang.png") << k;
    EXPECT_TRUE(levelButton(map, 2)->isUnlocked());
    EXPECT_EQ(levelButton(map, 2)->getStarFrame(1), "NgoiSaoDen.png");

    // A locked level is refused: the map stays, nothing is reported.
    ASSERT_FALSE(levelButton(map, 3)->isUnlocked());
    // Kept to compare by identity after two seconds, so that a scene change that starts late is
    // caught too.
    Scene* mapScene = director().getRunningScene();
    tap(levelButton(map, 3));
    seconds(2);
    EXPECT_EQ(director().getRunningScene(), mapScene);
    EXPECT_EQ(settledLayer<MapPage>(), map);
    EXPECT_TRUE(events().empty());

    // The first level again: a plain play screen, the tutorial is behind the player.
    MainGameScene* again = openLevel(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dynamic_cast<Tutorial*>(again), nullptr);
    // Exactly one event: had the refused tap on level 3 been reported, there would be two.
    EXPECT_EQ(events(), Strings{"MapScene|ChooseLevel|Level 1|3"});
    pressPlay(again);
    seconds(0.5f);
    EXPECT_TRUE(playLink(again)) << "the board takes touches at once, no overlay in the way";
    // A link costs one move whatever its length, so a level of 20 moves now shows 19.
    EXPECT_EQ(again->getCurrentMove(), again->getStage().getActionCount() - 1);
    // A link has just been played, so the silence shows that the switch covers effects as well as
    // music.
    EXPECT_TRUE(effects().empty());
}

}  // namespace
