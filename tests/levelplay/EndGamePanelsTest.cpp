/*
 * Plays levels to a win or a loss and checks the panel that follows: its texts, stars, music and
 * reported view, the stored progress and where its buttons lead. The first group gets its panels
 * from a real play screen, through start() and then finish() with a score. The second builds them
 * straight on the scene with a listener that only records calls, to look at touches, keys and
 * sound by themselves. Level numbers passed to start() and shown on the panels count from 1, while
 * the progress record counts from 0, so level 5 is kept at index 4.
 */
#include <string>
#include <vector>

#include "common/MySkeletonAnimation.h"
#include "common/RectangleNode.h"
#include "controls/PopupButton.h"
#include "engine/scene/Sprite.h"
#include "levelplay/Glass.h"
#include "levelplay/LoseGameLayer.h"
#include "levelplay/PauseGameLayer.h"
#include "levelplay/WinGameLayer.h"
#include "support/PanelFixture.h"
#include "shell/MapScene.h"
#include "shell/MapScene2.h"
#include "support/LogCapture.h"

namespace {

// Keeps the calls in order and does nothing else, so a test can compare the whole sequence,
// repeats included.
struct RecordingListener : IEndGameListener {
    std::vector<std::string> calls;
    void goToNextLevel() override { calls.push_back("goToNextLevel"); }
    void onRetryGame() override { calls.push_back("onRetryGame"); }
    void onQuitGame() override { calls.push_back("onQuitGame"); }
};

class EndPanelTest : public PanelFixture {
protected:
    // Looked up anew on each call, and null when the screen has no such panel. A replay takes the
    // panel away, so don't keep the pointer across one.
    WinGameLayer* winPanel() const { return childOfType<WinGameLayer>(screen); }
    LoseGameLayer* losePanel() const { return childOfType<LoseGameLayer>(screen); }
    // The stars' x positions, left to right.
    std::vector<float> starsShown() const {
        // A sprite counts as a star when it shows the same rectangle of its texture as this frame.
        SpriteFrame* star = SpriteFrameCache::getInstance().getSpriteFrameByName("ngoisao.png");
        std::vector<float> xs;
        if (!star) {
            ADD_FAILURE() << "no star picture";
            return xs;
        }
        // The positions come out in child order, nothing sorts them. The panel is used unchecked,
        // so a caller has to assert that winPanel() is not null first.
        for (SceneNode* child : winPanel()->getContainer()->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            if (sprite && sprite->getTextureRect() == star->getRect()) {
                EXPECT_FLOAT_EQ(sprite->getPositionY(), director().getWinSize().height / 2 + 65);
                xs.push_back(sprite->getPositionX());
            }
        }
        return xs;
    }
};

TEST_F(EndPanelTest, AWinShowsItsStarsAndMovesTheProgressOn) {
    struct Case {
        int stars;
        // Neighbouring stars stand 80 apart and the row is centred on 390: two stars give 390 - 40
        // and 390 + 40, three give 390 - 80, 390 and 390 + 80.
        std::vector<float> starX;
    };
    // Around x = 540 / 2 + 120.
    const Case cases[] = {{1, {390}}, {2, {350, 430}}, {3, {310, 390, 470}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Each round starts with level 5 open but without stars. Views and audio calls are cleared
        // too, since the checks below must see this round only.
        theUserData.setNumberOfStars(4, 0);
        views.clear();
        audio->clearCalls();
        start(5);
        int score = scoreWith(c.stars);
        finish(score);
        ASSERT_NE(winPanel(), nullptr);
        EXPECT_EQ(starsShown(), c.starX);
        std::vector<std::string> shown = texts(winPanel());
        for (const std::string& text : {std::string("Level 5"), std::to_string(score), std::string("Score")})
            EXPECT_TRUE(contains(shown, text)) << text;
        EXPECT_EQ(theUserData.getNumberOfStars(4), c.stars);
        EXPECT_EQ(theUserData.getCurrentLevel(), 5);
        EXPECT_EQ(theUserData.getNumberOfStars(5), 0);  // unlocked
        // The view is named after the level that comes next, while the panel's text names the
        // level just played.
        EXPECT_EQ(views, std::vector<std::string>{"WinGame-Level-6"});
        EXPECT_TRUE(playedMusic("sounds/winning.mp3", false));
        EXPECT_EQ(playing(winPanel()->getContainer()->getChildByTag(WinGameLayer::kMascotTag)), "Win, looping");
    }
}

TEST_F(EndPanelTest, NextLeadsToTheLevelAfterOrAfterTheLastOneToTheMap) {
    start(5);
    finish(scoreWith(1));
    tap(findButton(winPanel(), WinGameLayer::kNextAction));
    EXPECT_EQ(lastPlayed(), "effect sounds/buttontouch.mp3");
    step(2 * kSecond);
    MainGameScene* next = settledLayer<MainGameScene>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, screen);
    EXPECT_TRUE(contains(texts(next->getStartPanel()), "Level 6"));
    // The win itself had already moved the progress from 4 to 5; pressing Next must not move it a
    // second time.
    EXPECT_EQ(theUserData.getCurrentLevel(), 5);

    // Index 99 is level 100, the last one. A win there has nowhere to go on to, so the current
    // level stays 99 and the view keeps the number 100.
    theUserData.setLastLevel(99);
    views.clear();
    start(100);
    finish(scoreWith(1));
    EXPECT_EQ(theUserData.getCurrentLevel(), 99);
    EXPECT_TRUE(contains(texts(winPanel()), "Level 100"));
    EXPECT_EQ(views, std::vector<std::string>{"WinGame-Level-100"});
    tap(findButton(winPanel(), WinGameLayer::kNextAction));
    step(2 * kSecond);
    EXPECT_NE(settledLayer<MapScene2>(), nullptr);
}

TEST_F(EndPanelTest, ALossShowsTheScoreAndReplaysTheLevel) {
    start(5);
    views.clear();
    audio->clearCalls();
    int score = scoreWith(0);
    finish(score);
    ASSERT_NE(losePanel(), nullptr);
    EXPECT_EQ(winPanel(), nullptr);
    std::vector<std::string> shown = texts(losePanel());
    for (const std::string& text : {std::string("Level 5"), std::to_string(score), std::string("Score")})
        EXPECT_TRUE(contains(shown, text)) << text;
    EXPECT_EQ(views, std::vector<std::string>{"LoseGame-Level-5"});
    EXPECT_TRUE(playedMusic("sounds/gameover.mp3", false));
    EXPECT_EQ(playing(childOfType<MySkeletonAnimation>(losePanel())), "Lose, looping");
    // A loss leaves the progress where it was, on level 5 at index 4.
    EXPECT_EQ(theUserData.getCurrentLevel(), 4);
    EXPECT_EQ(theUserData.getNumberOfStars(4), 0);

    audio->clearCalls();
    tap(findButton(losePanel(), LoseGameLayer::kReplayAction));
    EXPECT_EQ(lastPlayed(), "effect sounds/buttontouch.mp3");
    EXPECT_EQ(losePanel(), nullptr);  // the replay starts clean
    EXPECT_EQ(screen->getChildByTag(MainGameScene::kGlassTag), nullptr);
    EXPECT_EQ(screen->getScore(), 0);
    EXPECT_EQ(screen->getCurrentMove(), 25);
    EXPECT_FALSE(screen->isEnding());
    step();
    // A replay reuses the same screen object, unlike Next, which brings up a new one.
    EXPECT_EQ(settledLayer<MainGameScene>(), screen);
}

TEST_F(EndPanelTest, AReplayAfterAWinPlaysTheSameLevelAgain) {
    start(5);
    finish(scoreWith(1));
    ASSERT_EQ(theUserData.getCurrentLevel(), 5);
    screen->onRetryGame();
    EXPECT_EQ(winPanel(), nullptr);
    // The win moved the current level from 4 to 5, and the retry has to take it back to 4. Only
    // then do the second win's 3 stars belong to index 4 and the progress end at 5 again.
    EXPECT_EQ(theUserData.getCurrentLevel(), 4);
    views.clear();
    finish(scoreWith(3));
    EXPECT_EQ(theUserData.getNumberOfStars(4), 3);
    EXPECT_EQ(theUserData.getCurrentLevel(), 5);  // not a level further on
    EXPECT_TRUE(contains(texts(winPanel()), "Level 5"));
    EXPECT_EQ(views, std::vector<std::string>{"WinGame-Level-6"});
}

TEST_F(EndPanelTest, HomeHidesThePanelAndLeavesForTheMap) {
    struct Case {
        int stars;
        int homeAction;
    };
    for (const Case& c : {Case{1, WinGameLayer::kHomeAction}, Case{0, LoseGameLayer::kHomeAction}}) {
        SCOPED_TRACE(c.stars);
        start(5);
        finish(scoreWith(c.stars));
        // The cast gives both branches a common type, as the two panel pointers don't convert to
        // each other.
        SceneNode* panel = winPanel() ? static_cast<SceneNode*>(winPanel()) : losePanel();
        ASSERT_NE(panel, nullptr);
        audio->clearCalls();
        tap(findButton(panel, c.homeAction));
        // Checked before the steps below, because the panel is hidden at once, not when the map
        // arrives.
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(played(), std::vector<std::string>{"effect sounds/buttontouch.mp3"});
        step(2 * kSecond);
        EXPECT_NE(settledLayer<MapScene>(), nullptr);
    }
}

// Panels built on their own, over a button that stands for the screen below.
class PanelOnItsOwnTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // No play screen sets the level here, so it is set by hand, to level 5 counted from 0.
        theUserData.setCurrentLevel(4);
        below = PopupButton::create("home.png", [this](EngineObject*, int) { ++belowTaps; });
        below->setPosition(100, 700);  // clear of every panel button
        scene()->addChild(below);
    }

    // Takes 0 for the win panel, 1 for the lose panel and anything else for the pause panel, which
    // gets no listener. The scene holds the result, so a test must not use it after
    // removeFromParent().
    GamePanel* build(int which) {
        GamePanel* panel = nullptr;
        if (which == 0) {
            WinGameLayer* win = WinGameLayer::create();
            win->construct(&listener, 200, 2);
            panel = win;
        } else if (which == 1) {
            LoseGameLayer* lose = LoseGameLayer::create();
            lose->construct(&listener, 100);
            panel = lose;
        } else {
            PauseGameLayer* pause = PauseGameLayer::create();
            pause->construct();
            panel = pause;
        }
        // The order 6 puts the panel above the button, which was added with the default order.
        scene()->addChild(panel, 6);
        return panel;
    }

    RecordingListener listener;
    PopupButton* below = nullptr;
    int belowTaps = 0;
};

TEST_F(PanelOnItsOwnTest, AShownPanelKeepsTouchesFromWhatLiesBelow) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        GamePanel* panel = build(which);
        belowTaps = 0;
        tap(below);
        EXPECT_EQ(belowTaps, 0);
        EXPECT_TRUE(listener.calls.empty());
        // The same tap at the same place now reaches the button, which shows that the visible
        // panel was what held it back.
        panel->setVisible(false);
        tap(below);
        EXPECT_EQ(belowTaps, 1);
        panel->removeFromParent();
    }
}

// Covers only the win and lose panels, since the pause panel has no listener to record its calls.
TEST_F(PanelOnItsOwnTest, BackActsAsHomeShownOrNotAndTheHomeKeyOnlyLogs) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        GamePanel* panel = build(which);
        listener.calls.clear();
        audio->clearCalls();
        LogCapture log;
        director().dispatchKey(KeyCode::Home, false);
        EXPECT_TRUE(log.has("You pressed home button"));
        EXPECT_TRUE(listener.calls.empty());
        EXPECT_TRUE(panel->isVisible());
        // Back already hides the panel, so Backspace meets a hidden one and is still answered: two
        // onQuitGame calls and two sounds.
        for (KeyCode key : {KeyCode::Back, KeyCode::Backspace}) director().dispatchKey(key, false);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(listener.calls, (std::vector<std::string>{"onQuitGame", "onQuitGame"}));
        EXPECT_EQ(played(),
                  (std::vector<std::string>{"effect sounds/buttontouch.mp3", "effect sounds/buttontouch.mp3"}));
        panel->removeFromParent();
    }
}

TEST_F(PanelOnItsOwnTest, TheButtonsAreSilentWithTheSoundOff) {
    theUserData.setSoundOn(false);
    for (int which = 0; which < 3; ++which) {
        GamePanel* panel = build(which);
        for (int action = 0; action < 3; ++action)
            if (AbstractButton* pressed = findButton(panel, action)) {
                // A button pressed earlier in this loop may have hidden the panel, and a hidden
                // panel lets touches through, so the next tap would prove nothing.
                panel->setVisible(true);
                tap(pressed);
            }
        panel->removeFromParent();
    }
    EXPECT_TRUE(played().empty());
}

}  // namespace
