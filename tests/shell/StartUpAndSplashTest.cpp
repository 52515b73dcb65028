/*
 * Runs the desktop launch and the splash scene and checks the state they leave behind. The launch
 * test starts from saved progress and follows the program through the logo to the title. The
 * splash tests check the logo's layout one frame in, then its timing at several frame lengths. The
 * tests move time on themselves with step, so a scene switch can be pinned to a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/MySkeletonAnimation.h"
#include "common/RectangleNode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteSheetData.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "resources/DesignResolution.h"
#include "services/MyShareManager.h"
#include "shell/MainMenuScene.h"
#include "shell/SplashScene.h"
#include "support/ShellFixture.h"

namespace {

const char* const kSpriteSheets[] = {"background.plist", "maingameitem.plist", "mapitem.plist", "popup.plist",
                                     "snow.plist",       "snowBG.plist",       "Thanh1.plist",  "Thanh2.plist"};

// Reads the sheet apart from the frame cache, so that the cache can be checked against the file. A
// sheet that fails to parse gives an empty list, which the launch test reports as a failure.
std::vector<std::string> framesOf(const char* sheet) {
    ReadResult<SpriteSheetData> data =
        SpriteSheetData::parse(FileUtils::getInstance().getValueMapFromFile(sheet), sheet);
    std::vector<std::string> names;
    if (data)
        for (const SpriteFrameData& frame : data->frames) names.push_back(frame.name);
    return names;
}

class StartUpTest : public ShellFixture {
protected:
    // Undoes what a launch leaves in shared objects, the share manager and the director's view,
    // before the base fixture does its own clean-up.
    void TearDown() override {
        delete MyShareManager::s_pManager;
        director().setHasView(false);
        ShellFixture::TearDown();
    }
};

TEST_F(StartUpTest, DesktopLaunchSetsUpTheEngineLoadsProgressAndRunsTheLogo) {
    theUserData.setLastLevel(7);  // written through to the store
    // From here the state differs from what the launch must produce: level 7 is in the store but
    // not in memory, no frames are cached and the frame interval is a whole second. Otherwise the
    // checks below could pass on leftovers.
    theUserData = UserData();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    director().setAnimationInterval(1);

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(director().getFrameSize(), Size(AppDelegate::kDesktopViewWidth, AppDelegate::kDesktopViewHeight));
    EXPECT_EQ(director().getDesignResolutionSize(), Size(540, 960));
    EXPECT_EQ(director().getResolutionPolicy(), ResolutionPolicy::NoBorder);
    EXPECT_FALSE(l_bDesignForTablets);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    for (const char* sheet : kSpriteSheets) {
        const std::vector<std::string> frames = framesOf(sheet);
        EXPECT_FALSE(frames.empty()) << sheet;
        for (const std::string& frame : frames)
            EXPECT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame(frame)) << sheet << ": " << frame;
    }
    EXPECT_NE(g_pGameNameData, nullptr);
    EXPECT_EQ(theUserData.getLastLevel(), 7);
    EXPECT_NE(MyShareManager::s_pManager, nullptr);

    step();
    EXPECT_NE(settledLayer<SplashScene>(), nullptr);
    // At 60 frames a second these 220 frames are about 3.7 seconds: two for the logo, the rest for
    // the fade to the title.
    step(2 * 60 + 100);
    EXPECT_NE(settledLayer<MainMenuScene>(), nullptr);

    // Going to the background stops the frame loop; coming back restarts it.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
}

class SplashTest : public ShellFixture {};

TEST_F(SplashTest, WhiteBackdropAndLogoCoverTheScreen) {
    SplashScene* splash = show<SplashScene>(&SplashScene::createScene);
    ASSERT_NE(splash, nullptr);
    const Size visible = director().getVisibleSize();

    auto* backdrop = childOfType<RectangleNode>(splash);
    ASSERT_NE(backdrop, nullptr);
    // With its anchor in the centre the backdrop reaches 75 points past each edge: a visible size
    // of 540 x 960 gives 690 x 1110.
    EXPECT_EQ(backdrop->getContentSize(), Size(visible.width + 150, visible.height + 150));
    EXPECT_EQ(backdrop->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(backdrop->getPosition(), Point(visible.width / 2, visible.height / 2));
    EXPECT_EQ(backdrop->getColor(), Color3B::kWhite);

    auto* logo = childOfType<MySkeletonAnimation>(splash);
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getSkeletonData(), nullptr);
    EXPECT_EQ(logo->getPosition(), Point(visible.width / 2, visible.height / 2 - 50));
    EXPECT_FLOAT_EQ(logo->getScale(), 1.5f);
    const TrackEntry* entry = logo->getCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getAnimationName(), "animation");
    EXPECT_FALSE(entry->getLoop());
    EXPECT_GT(entry->getDelay(), 0);  // still waiting out its half second after one frame
}

TEST_F(SplashTest, LogoStaysUpItsTwoSecondsAndTheTitleComesOnceWhateverTheFrameRate) {
    // The frame lengths run from 1/60 s, where two seconds take about 120 frames, to 2.5 s, where
    // the first frame already passes the whole showing time.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.3f, 2.5f}) {
        SCOPED_TRACE(dt);
        clearAnalytics();
        Scene* splashScene = SplashScene::createScene();
        // The loop below still reads this scene and its layer after the director has moved on to
        // another one, so the test holds its own reference until the release at the end of the
        // pass.
        splashScene->retain();
        auto* splash = childOfType<SplashScene>(splashScene);
        director().runWithScene(splashScene);
        // A frame of zero length puts the scene on screen without using up any of the time
        // measured below.
        step(1, 0);

        float elapsed = 0;
        float switchedAt = -1;
        int fades = 0;
        Scene* lastSeen = nullptr;
        // The limit of ten seconds ends the loop if the title does not come; the checks after it
        // then fail instead of the test hanging.
        while (settledLayer<MainMenuScene>() == nullptr && elapsed < 10) {
            step(1, dt);
            elapsed += dt;
            Scene* running = director().getRunningScene();
            // Counted only when the running scene changes, so one fade lasting many frames counts
            // once and a second switch would make it two.
            if (running != lastSeen && dynamic_cast<TransitionFade*>(running)) ++fades;
            lastSeen = running;
            if (running != splashScene && switchedAt < 0) switchedAt = elapsed;
            // Until the fade hides the logo scene, nothing may take the logo away.
            const bool splashOnScreen =
                running == splashScene || (dynamic_cast<TransitionFade*>(running) && splashScene->isVisible());
            if (splashOnScreen) {
                EXPECT_NE(childOfType<MySkeletonAnimation>(splash), nullptr) << "at " << elapsed;
            }
        }
        // The switch is asked for in the frame that passes 2 s and made in the next.
        EXPECT_GT(switchedAt, SplashScene::kShowSeconds);
        // With frames of 0.3 s, two seconds are passed at 2.1 and the switch is seen at 2.4,
        // inside the bound of 2.6. The small extra term allows for rounding in the summed float.
        EXPECT_LE(switchedAt, SplashScene::kShowSeconds + 2 * dt + 1e-4f);
        EXPECT_EQ(fades, 1);
        // Six more seconds give a repeated switch time to show itself; the home view must still
        // have been recorded once.
        step(6, 1);
        EXPECT_NE(settledLayer<MainMenuScene>(), nullptr);
        const std::vector<std::string> seen = views();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "HomeScreen"), 1);
        splashScene->release();
    }
}

}  // namespace
