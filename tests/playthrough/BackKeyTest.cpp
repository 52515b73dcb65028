#include <string>

#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "levelplay/PauseGameLayer.h"
#include "shell/MainMenuScene.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"
#include "shell/MapScene2.h"
#include "shell/MapScene3.h"
#include "shell/MapScene4.h"
#include "shell/MapScene5.h"
#include "support/LogCapture.h"
#include "support/PlaythroughFixture.h"
#include "tutorials/HandTutorial.h"
#include "tutorials/Tutorial.h"

namespace {

enum class Arrival { Fade, FromLeft, FromRight };

template <class T>
bool isA(SceneNode* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

class BackKeyTest : public PlaythroughTest {
protected:
    // The home key on any screen only leaves a line in the log (one for
    // each handler that hears it: the play screen and each of its panels).
    void expectHomeKeyOnlyLogs() {
        SceneNode* before = settledLayer<SceneNode>();
        const std::size_t lines = log.count("You pressed home button");
        press(KeyCode::Home);
        step(10);
        EXPECT_GT(log.count("You pressed home button"), lines);
        EXPECT_EQ(settledLayer<SceneNode>(), before);
    }

    // After a key or a tap that changes screens: the way the next one comes
    // in, and the screen once it is there.
    template <class T>
    T* arrive(Arrival how) {
        step();
        Scene* running = director().getRunningScene();
        switch (how) {
            case Arrival::Fade: EXPECT_TRUE(isA<TransitionFade>(running)); break;
            case Arrival::FromLeft: EXPECT_TRUE(isA<TransitionSlideInL>(running)); break;
            case Arrival::FromRight: EXPECT_TRUE(isA<TransitionSlideInR>(running)); break;
        }
        return waitFor<T>();
    }

    // Back from the play screen, whatever is shown over it: paused, and on
    // to the first map page. A screen that was not paused yet pauses itself
    // and asks for an ad on the way.
    void backFromTheLevel(MainGameScene* level, KeyCode key) {
        const bool wasPaused = level->isPaused();
        const int adsBefore = adsShown;
        press(key);
        EXPECT_TRUE(level->isPaused());
        EXPECT_NE(arrive<MapScene>(Arrival::Fade), nullptr);
        EXPECT_EQ(adsShown, adsBefore + (wasPaused ? 0 : 1));
    }
};

TEST_F(BackKeyTest, TheBackKeysLeadBackThroughEveryScreenAndFinallyOut) {
    launch();
    ASSERT_NE(waitFor<MainMenuScene>(5), nullptr);
    expectHomeKeyOnlyLogs();
    tapButton(settledLayer<MainMenuScene>(), MainMenuScene::PLAY);
    ASSERT_NE(arrive<MapScene>(Arrival::Fade), nullptr);

    // Out along the arrows to the page announcing more levels...
    bool (*const pages[])(SceneNode*) = {&isA<MapScene1>, &isA<MapScene2>, &isA<MapScene3>, &isA<MapScene4>,
                                         &isA<MapScene5>};
    for (auto isPage : pages) {
        tapButton(settledLayer<MapPage>(), MapPage::RIGHT_ARROW);
        MapPage* page = arrive<MapPage>(Arrival::FromRight);
        ASSERT_TRUE(page && isPage(page));
    }

    // ...and back by the keys, each page by its own rule.
    struct Leg {
        KeyCode key;
        Arrival how;
        bool (*isDestination)(SceneNode*);
        const char* destination;
    };
    const Leg legs[] = {
        {KeyCode::Back, Arrival::FromLeft, &isA<MapScene4>, "MapScene4"},
        {KeyCode::Backspace, Arrival::FromLeft, &isA<MapScene3>, "MapScene3"},
        {KeyCode::Back, Arrival::Fade, &isA<MapScene2>, "MapScene2"},
        {KeyCode::Backspace, Arrival::Fade, &isA<MapScene1>, "MapScene1"},
        {KeyCode::Back, Arrival::Fade, &isA<MainMenuScene>, "the title"},
        // Through the title once more, then back from the first page.
        {KeyCode::Backspace, Arrival::Fade, &isA<MainMenuScene>, "the title, from MapScene"},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.destination);
        if (settledLayer<MainMenuScene>()) {
            tapButton(settledLayer<MainMenuScene>(), MainMenuScene::PLAY);
            ASSERT_NE(arrive<MapScene>(Arrival::Fade), nullptr);
        }
        expectHomeKeyOnlyLogs();
        press(leg.key);
        SceneNode* arrived = arrive<SceneNode>(leg.how);
        ASSERT_TRUE(arrived && leg.isDestination(arrived));
    }
    tapButton(settledLayer<MainMenuScene>(), MainMenuScene::PLAY);
    ASSERT_NE(arrive<MapScene>(Arrival::Fade), nullptr);

    // The level's start panel is up: back pauses and leaves for the map.
    MainGameScene* level = openLevel(1);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->getStartPanel(), nullptr);
    expectHomeKeyOnlyLogs();
    backFromTheLevel(level, KeyCode::Back);

    // The win panel: back is its home button.
    auto* tutorial = dynamic_cast<HandTutorial*>(openLevel(1));
    ASSERT_NE(tutorial, nullptr);
    playHandTutorial(tutorial);
    ASSERT_TRUE(winWithThreeStars(tutorial));
    expectHomeKeyOnlyLogs();
    press(KeyCode::Backspace);
    EXPECT_FALSE(winPanel(tutorial)->isVisible());
    ASSERT_NE(arrive<MapScene>(Arrival::Fade), nullptr);
    EXPECT_EQ(storedRecord().getNumberOfStars(0), 3);

    // The pause panel shown over plain play: back leaves for the map as well.
    level = openLevel(1);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(dynamic_cast<Tutorial*>(level), nullptr);
    pressPlay(level);
    step();
    tapButton(level, MainGameScene::kPauseAction);
    ASSERT_TRUE(level->getPausePanel()->isVisible());
    expectHomeKeyOnlyLogs();
    backFromTheLevel(level, KeyCode::Backspace);

    // The lose panel. Twenty moves would take a while: the screen's own
    // time-out ends the level at once, short of its target.
    level = openLevel(1);
    ASSERT_NE(level, nullptr);
    pressPlay(level);
    step();
    level->onTimeOut();
    seconds(1.6f);
    ASSERT_NE(losePanel(level), nullptr);
    expectHomeKeyOnlyLogs();
    press(KeyCode::Back);
    EXPECT_FALSE(losePanel(level)->isVisible());
    ASSERT_NE(arrive<MapScene>(Arrival::Fade), nullptr);

    // Back to the title, and from there out of the program: the engine ends
    // and the program leaves after the frame.
    press(KeyCode::Back);
    ASSERT_NE(arrive<MainMenuScene>(Arrival::Fade), nullptr);
    LogCapture log;
    press(KeyCode::Back);
    EXPECT_TRUE(log.has("You pressed back button"));
    EXPECT_TRUE(Director::getInstance().isEnded());
}

}  // namespace
