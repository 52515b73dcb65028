/*
 * Drives the title screen and checks its layout, its cross promotion, its buttons and its keys.
 * The promotion waits below the screen, slides to the middle if the player is far enough and the
 * other game is missing, and slides out again when tapped or closed. A test prepares the user data
 * and host methods it needs before it shows the title, then runs frames, taps buttons and compares
 * positions and recorded analytics views. Those records and settings are shared, so tests that
 * loop over cases set or clear them in each pass.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "common/MySkeletonAnimation.h"
#include "controls/PopupButton.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "resources/DesignResolution.h"
#include "shell/MainMenuScene.h"
#include "shell/MapScene.h"
#include "support/LogCapture.h"
#include "support/ShellFixture.h"

namespace {

// These are compared in full and in order with the recorded views, so a changed word or
// punctuation mark makes the promotion tests fail.
const std::string kShow = "Cross Promotion: Show Sorvel ads!";
const std::string kExit = "Cross Promotion: User exit Sorvel ads";
const std::string kClick = "Cross Promotion: Click on Sorvel Ads";

// Seconds from the title's first frame until the promotion is in place.
constexpr float kSlideInDone = 0.5f + 0.7f;

class TitleTest : public ShellFixture {
protected:
    MainMenuScene* showTitle() {
        MainMenuScene* title = show<MainMenuScene>(&MainMenuScene::createScene);
        EXPECT_NE(title, nullptr);
        return title;
    }

    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.45 gives 27 and
    // 0.75 gives 45. Without the added half, a product just under a whole number would lose a
    // frame in the cast.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    static void hostSaysSorvelInstalled(bool installed) {
        // The flag is captured by value because the lambda is called after this function has
        // returned. Registering again under the same key replaces the answer of an earlier case.
        HostBridge::getInstance().registerMethod(HostClassPaths::kAppActivity, "isInstalledSorvel", "()Z",
                                                 [installed](const HostArguments&) { return HostValue(installed); });
    }
    // With `offered` false the host has no such method.
    void hostOffersTheStore(bool offered) {
        // Stays empty when nothing is offered. Registering the empty function makes the lookup
        // fail and also takes away the method that an earlier pass of a loop registered.
        HostMethod method;
        if (offered)
            method = [this](const HostArguments&) {
                ++storeOpenings;
                return HostValue();
            };
        HostBridge::getInstance().registerMethod(HostClassPaths::kAppActivity, "gotoSorvelMarket", "()V", method);
    }

    // Takes fractions of the visible size, which may lie outside 0 to 1: on 540 x 960, (0.5, -0.8)
    // is (270, -768), below the bottom edge.
    Point visibleAt(float x, float y) const {
        const Size visible = director().getVisibleSize();
        return Point(visible.width * x, visible.height * y);
    }
    static void expectNear(const Point& actual, const Point& expected) {
        // A small tolerance, since these positions come out of float arithmetic and of moves that
        // run over many frames.
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    int storeOpenings = 0;
};

TEST_F(TitleTest, LayoutFollowsTheTabletFlag) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet);
        l_bDesignForTablets = tablet;
        MainMenuScene* title = showTitle();
        // Put back before the assertion below can leave the test, so that a failure does not carry
        // the tablet layout into later tests. The title must therefore have read the flag by the
        // time showTitle returns.
        l_bDesignForTablets = false;
        ASSERT_NE(title, nullptr);

        // The background is recognised by being the first child, so a node placed ahead of it
        // would break this check.
        const auto* background = dynamic_cast<Sprite*>(title->getChildren().front());
        ASSERT_NE(background, nullptr);
        const SpriteFrame* frame =
            SpriteFrameCache::getInstance().getSpriteFrameByName(tablet ? "MainMenu-ipad.png" : "MainMenu.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(background->getTextureRect(), frame->getRect());
        expectNear(background->getPosition(), visibleAt(0.5f, 0.5f) + Point(0, tablet ? 50 : 0));

        AbstractButton* play = findButton(title, MainMenuScene::PLAY);
        ASSERT_NE(play, nullptr);
        expectNear(play->getPosition(), visibleAt(0.5f, 0.5f) - Point(0, 100));

        std::vector<MySkeletonAnimation*> skeletons;
        for (SceneNode* child : title->getChildren())
            if (auto* skeleton = dynamic_cast<MySkeletonAnimation*>(child)) skeletons.push_back(skeleton);
        // The two skeletons are told apart by child order alone: the game's name first, then the
        // mascot, which has the higher z-order.
        ASSERT_EQ(skeletons.size(), 2u);
        MySkeletonAnimation* name = skeletons[0];
        EXPECT_EQ(name->getSkeletonData(), g_pGameNameData);
        EXPECT_FLOAT_EQ(name->getScale(), 0.94f);
        expectNear(name->getPosition(), visibleAt(0.5f, 0.5f));
        const TrackEntry* first = name->getCurrent(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getAnimationName(), "MainMenu");
        EXPECT_FALSE(first->getLoop());
        MySkeletonAnimation* mascot = skeletons[1];
        EXPECT_EQ(mascot->getLocalZOrder(), 10);
        EXPECT_EQ(mascot->getPosition(), Point(80, tablet ? 110 : 40));
        const TrackEntry* pose = mascot->getCurrent(0);
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->getAnimationName(), "Pause");
        EXPECT_TRUE(pose->getLoop());

        // The name plays once, then loops its second animation: it never leaves.
        seconds(20);
        ASSERT_NE(name->getParent(), nullptr);
        ASSERT_NE(name->getCurrent(0), nullptr);
        EXPECT_EQ(name->getCurrent(0)->getAnimationName(), "MainMenuLapLai");
        EXPECT_TRUE(name->getCurrent(0)->getLoop());
        EXPECT_NE(mascot->getParent(), nullptr);
    }
}

TEST_F(TitleTest, PromotionHolderCarriesThePictureAndItsCloseButton) {
    MainMenuScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    Sprite* holder = title->getPromotionHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), title);
    // Above the mascot's 10, so the promotion covers it.
    EXPECT_EQ(holder->getLocalZOrder(), 100);
    expectNear(holder->getPosition(), visibleAt(0.5f, -0.8f));

    auto* picture = dynamic_cast<PopupButton*>(findButton(holder, MainMenuScene::OPEN_PROMOTION));
    AbstractButton* close = findButton(holder, MainMenuScene::CLOSE_PROMOTION);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(picture->getPosition(), Point(0, 0));
    const Size size = picture->getContentSize();
    // Twice the 34 points of the close button's inset, so the button lies to the right of the
    // picture's centre.
    EXPECT_GT(size.width, 68);
    // Measured from the picture's centre, which is the holder's origin: 34 points in from the
    // right and top edges. A picture of 400 x 500 would give (166, 216).
    EXPECT_EQ(close->getPosition(), Point(size.width / 2 - 34, size.height / 2 - 34));
}

TEST_F(TitleTest, RandomDrawPicksThePromotionPicture) {
    // r = lrand48() % 100: above 50 shows the first picture, 50 and below the second.
    struct Case {
        long draw;
        const char* picture;
    };
    // 51 and 50 lie on either side of the threshold, and 99 is the largest remainder possible.
    for (const Case& c : {Case{51, "sorvel-1.png"}, Case{50, "sorvel-2.png"}, Case{99, "sorvel-1.png"}}) {
        SCOPED_TRACE(c.draw);
        long seed = 0;
        // Tries seeds until the first draw after seeding gives the wanted remainder.
        for (;; ++seed) {
            srand48(seed);
            if (lrand48() % 100 == c.draw) break;
        }
        // The search has used up the draw it found, so the same seed is set again. No other
        // lrand48 call may come between this line and the title's own draw, or another picture
        // could be picked.
        srand48(seed);
        MainMenuScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        auto* picture = dynamic_cast<PopupButton*>(findButton(title, MainMenuScene::OPEN_PROMOTION));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->getFace()->getTexture(), nullptr);
        EXPECT_EQ(picture->getFace()->getTexture()->getName(), c.picture);
    }
}

TEST_F(TitleTest, PromotionSlidesInFromLevelIndexFiveWhileTheOtherGameIsMissing) {
    struct Case {
        int lastLevel;
        bool installed;
        bool shows;
    };
    // Levels 4 and 5 are the two sides of the limit. The installed cases show that a high enough
    // level does not bring the promotion in when the other game is there.
    const Case cases[] = {
        {0, false, false}, {4, false, false}, {5, false, true}, {99, false, true}, {5, true, false}, {0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last level " << c.lastLevel << (c.installed ? ", installed" : ""));
        // Starts from blank data, so that an installed flag remembered from an earlier case cannot
        // decide this one.
        theUserData = UserData();
        theUserData.setLastLevel(c.lastLevel);
        hostSaysSorvelInstalled(c.installed);
        clearAnalytics();

        MainMenuScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        Sprite* holder = title->getPromotionHolder();
        const Point hidden = visibleAt(0.5f, -0.8f);
        // 27 frames, just short of the half second that passes before the slide begins, so the
        // holder must not have moved yet.
        seconds(0.45f);
        expectNear(holder->getPosition(), hidden);
        // Brings the total to 1.25 s, a little past the 1.2 s at which the slide is over.
        seconds(kSlideInDone - 0.45f + 0.05f);
        expectNear(holder->getPosition(), c.shows ? visibleAt(0.5f, 0.5f) : hidden);

        // The order counts: the promotion's view is recorded before the home view.
        const std::vector<std::string> expected =
            c.shows ? std::vector<std::string>{kShow, "HomeScreen"} : std::vector<std::string>{"HomeScreen"};
        EXPECT_EQ(views(), expected);
        EXPECT_EQ(theUserData.isSorvelInstalled(), c.installed);
        if (c.installed) {
            // Kept in memory until the next save writes the record.
            theUserData.saveData();
            // A fresh object reads the flag back from the store, which the copy in memory could
            // not prove.
            UserData reloaded;
            ASSERT_TRUE(reloaded.loadData());
            EXPECT_TRUE(reloaded.isSorvelInstalled());
        }
    }
}

TEST_F(TitleTest, TappingThePromotionOpensTheStoreWhereThereIsOneAndSlidesAway) {
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        theUserData.setLastLevel(5);
        hostOffersTheStore(offered);
        // Both passes run in the same fixture object, so the count has to start again.
        storeOpenings = 0;
        clearAnalytics();
        MainMenuScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        seconds(kSlideInDone + 0.1f);

        tap(findButton(title, MainMenuScene::OPEN_PROMOTION));
        EXPECT_EQ(storeOpenings, offered ? 1 : 0);
        seconds(0.75f);
        // The promotion leaves to a full screen height below, not to the -0.8 where it first
        // waited, so this position tells a dismissed promotion from one that was not shown.
        expectNear(title->getPromotionHolder()->getPosition(), visibleAt(0.5f, -1));
        // The click is recorded only where the host could open the store; the exit is recorded
        // either way.
        const std::vector<std::string> expected = offered ? std::vector<std::string>{kShow, "HomeScreen", kClick, kExit}
                                                          : std::vector<std::string>{kShow, "HomeScreen", kExit};
        EXPECT_EQ(views(), expected);
        EXPECT_EQ(settledLayer<MainMenuScene>(), title);
    }
}

TEST_F(TitleTest, CloseButtonDismissesThePromotionForGoodEvenMidSlide) {
    hostOffersTheStore(true);
    // The first time is after the slide has ended. The second, 0.9 s, is 0.4 s into the slide of
    // 0.7 s, so closing has to win over a move that is still running.
    for (float closeAt : {kSlideInDone + 0.1f, 0.9f}) {
        SCOPED_TRACE(closeAt);
        theUserData.setLastLevel(5);
        clearAnalytics();
        MainMenuScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        seconds(closeAt);

        tap(findButton(title, MainMenuScene::CLOSE_PROMOTION));
        seconds(0.75f);
        expectNear(title->getPromotionHolder()->getPosition(), visibleAt(0.5f, -1));
        // Long enough for an interrupted slide or a new one to bring the promotion back, were
        // either still pending.
        seconds(5);
        expectNear(title->getPromotionHolder()->getPosition(), visibleAt(0.5f, -1));
        EXPECT_EQ(views(), (std::vector<std::string>{kShow, "HomeScreen", kExit}));
        // The host does offer the store here, so a count of 0 shows that the close button did not
        // open it.
        EXPECT_EQ(storeOpenings, 0);
    }
}

TEST_F(TitleTest, PlayButtonFadesToTheMapAndSoundFollowsTheSwitch) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        theUserData.setSoundOn(sound);
        // Cleared before the title is shown, because the title itself starts the music that is
        // checked below.
        clearSounds();
        clearAnalytics();
        MainMenuScene* title = showTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(music(), sound ? std::vector<std::string>{"sounds/background.ogg"} : std::vector<std::string>{});

        tap(findButton(title, MainMenuScene::PLAY));
        // Checked before the next frame: the effect belongs to the tap, while the scene changes
        // only in the step that follows.
        EXPECT_EQ(effects(), sound ? std::vector<std::string>{"sounds/effect2.ogg"} : std::vector<std::string>{});
        step();
        EXPECT_NE(dynamic_cast<TransitionFade*>(director().getRunningScene()), nullptr);
        // Lets the fade run out, after which the map is the settled scene.
        seconds(1.6f);
        EXPECT_NE(settledLayer<MapScene>(), nullptr);
        EXPECT_EQ(views(), (std::vector<std::string>{"HomeScreen", "MapScreen"}));
    }
}

TEST_F(TitleTest, HomeKeyOnlyLogs) {
    MainMenuScene* title = showTitle();
    ASSERT_NE(title, nullptr);
    LogCapture log;
    director().dispatchKey(KeyCode::Home, true);
    director().dispatchKey(KeyCode::Home, false);
    // Ten frames, so that an exit put off until after the frame would show up as well.
    step(10);
    EXPECT_TRUE(log.has("You pressed home button"));
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(settledLayer<MainMenuScene>(), title);
}

// The program leaves after the frame, through its own shutdown (the
// playthrough tests run it so); nothing leaves from inside the key handler.
TEST_F(TitleTest, BackKeyEndsTheEngine) {
    for (KeyCode key : {KeyCode::Back, KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(key));
        ASSERT_NE(showTitle(), nullptr);
        LogCapture log;
        director().dispatchKey(key, true);
        director().dispatchKey(key, false);
        EXPECT_TRUE(log.has("You pressed back button"));
        EXPECT_TRUE(director().isEnded());
        // Without this the engine would still be ended in the second pass, and the check could
        // succeed whatever the second key does.
        director().reset();
    }
}

}  // namespace
