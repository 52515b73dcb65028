/*
 * Plays a level through taps and key events and checks what pausing does to its clock, score,
 * sounds and current layer. Each test calls start first, reaches the panel through the screen and
 * steps time by hand. The clock counts down, so a smaller reading means play goes on and an equal
 * one means it stands still.
 */
#include <string>
#include <vector>

#include "common/MySkeletonAnimation.h"
#include "common/RectangleNode.h"
#include "levelplay/PauseGameLayer.h"
#include "support/PanelFixture.h"
#include "shell/MapScene.h"
#include "support/LogCapture.h"

namespace {

class PausePanelTest : public PanelFixture {
protected:
    PauseGameLayer* pausePanel() const { return screen->getPausePanel(); }
    // The ASSERT leaves only this helper when the panel stays hidden; the calling test still runs
    // on.
    void pause() {
        tap(findButton(screen, MainGameScene::kPauseAction));
        ASSERT_TRUE(pausePanel()->isVisible());
    }
};

TEST_F(PausePanelTest, ResumeGoesOnAndReplayStartsAfresh) {
    start(2);
    step(kSecond);
    audio->clearCalls();
    pause();
    EXPECT_EQ(lastPlayed(), "effect sounds/buttontouch.mp3");
    EXPECT_EQ(playing(childOfType<MySkeletonAnimation>(pausePanel())), "Pause, looping");
    tap(findButton(screen, MainGameScene::kSoundAction));  // under the shown panel
    EXPECT_TRUE(theUserData.isSoundOn());
    // The reading is taken while paused, so one more second must leave it exactly equal.
    float held = screen->getPlayTime();
    step(kSecond);
    EXPECT_FLOAT_EQ(screen->getPlayTime(), held);

    tap(findButton(pausePanel(), PauseGameLayer::kResumeAction));
    EXPECT_FALSE(pausePanel()->isVisible());
    EXPECT_EQ(lastPlayed(), "effect sounds/effect2.ogg");
    step(kSecond);
    EXPECT_LT(screen->getPlayTime(), held);
    EXPECT_EQ(screen->getDimmer()->getOpacity(), 0);

    screen->setScore(100);
    pause();
    tap(findButton(pausePanel(), PauseGameLayer::kReplayAction));
    EXPECT_FALSE(pausePanel()->isVisible());
    EXPECT_EQ(lastPlayed(), "effect sounds/effect2.ogg");
    EXPECT_EQ(screen->getScore(), 0);
    EXPECT_FLOAT_EQ(screen->getPlayTime(), 60);
    step(kSecond);
    EXPECT_LT(screen->getPlayTime(), 60);  // the pause has ended too
}

TEST_F(PausePanelTest, HomeAndTheBackKeyLeaveForTheFirstMapPage) {
    // Both ways out must end alike; each pass starts the level again because the one before has
    // left it.
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key with the panel hidden" : "home button on the shown panel");
        start(2);
        audio->clearCalls();
        if (byBackKey) {
            ASSERT_FALSE(pausePanel()->isVisible());
            director().dispatchKey(KeyCode::Back, false);
        } else {
            pause();
            tap(findButton(pausePanel(), PauseGameLayer::kHomeAction));
            EXPECT_FALSE(pausePanel()->isVisible());
        }
        // Searches all sounds since clearCalls, so their order does not matter here.
        EXPECT_TRUE(contains(played(), "effect sounds/effect2.ogg"));
        step(2 * kSecond);
        EXPECT_NE(settledLayer<MapScene>(), nullptr);
    }
}

TEST_F(PausePanelTest, TheHomeKeyOnlyLogs) {
    start(2);
    LogCapture log;
    director().dispatchKey(KeyCode::Home, false);
    // Waits as long as the test above does for leaving, so a delayed change of scene would show.
    step(2 * kSecond);
    EXPECT_TRUE(log.has("You pressed home button"));
    EXPECT_EQ(settledLayer<MainGameScene>(), screen);
    EXPECT_FALSE(pausePanel()->isVisible());
}

}  // namespace
