/*
 * Checks the panel shown before a level starts: its texts, the tip with the icons laid into its
 * gaps, and how it holds back play until its button is tapped. Fixed tips are compared per level,
 * while drawn tips are made predictable by seeding the lrand48 sequence just before the panel is
 * constructed. The icons come from global skeleton data, which the fixture must load before a
 * panel opens and release after the screen is gone. Levels passed to open count from one, those
 * passed to panelFor from zero.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "common/RectangleNode.h"
#include "controls/PopupButton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "levelplay/StartGameTarget.h"
#include "support/PanelFixture.h"
#include "resources/ResourceManager.h"

namespace {

// The order counts: a tip is picked by its index, the draw modulo 4, and the icon table in
// TheTimeTipsShowTheirItems uses the same indices. The runs of spaces are the gaps where icons
// sit, so changing them shifts the text under the icons.
const std::vector<std::string> kTimeTips = {
    "Be careful with        ",
    "Use        to break        ",
    "Get        next by        \n\nto get double of time",
    "Increasing time is the key to pass. Good luck...",
};
// The order counts here too, as the index is the draw modulo 5. These tips have no gaps and show
// no icons.
const std::vector<std::string> kGeneralTips = {
    "Link 4 is better than 2 link 3, so on ..",
    "Always check out the level requirements",
    "Try your best to get 3 stars",
    "More fun with friends by share your score on Facebook",
    "Think before you give up a level",
};

// Holds the address of the global data pointer, not its value, so expectIcons reads whatever is
// loaded at the time of the comparison.
struct Icon {
    SkeletonData** data;
    Point offset;
};

// The icons' data sets, loaded as start-up does.
class StartPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        for (const auto& shared : kShared) {
            *shared.first = ResourceManager::getSkeletonData((std::string(shared.second) + ".json").c_str(),
                                                             (std::string(shared.second) + ".atlas").c_str(), 0);
            // A failure here ends SetUp and skips the test body, but TearDown still runs. That is
            // why TearDown checks each pointer before releasing it.
            ASSERT_NE(*shared.first, nullptr) << shared.second;
            (*shared.first)->retain();
        }
    }
    // The base fixture goes first, so the icon data is released only after its own clean-up, and
    // the pool is drained last to let go of what the releases left there. Resetting the globals to
    // null keeps the next test from finding stale pointers.
    void TearDown() override {
        PanelFixture::TearDown();
        for (const auto& shared : kShared) {
            if (*shared.first) (*shared.first)->release();
            *shared.first = nullptr;
        }
        AutoreleasePool::getInstance().drain();
    }

    StartGameTarget* panel() const { return screen->getStartPanel(); }
    std::string tip() const { return tipOf(panel()); }
    static std::string tipOf(const StartGameTarget* shown) { return shown->getTipLabel()->getString(); }
    // A panel of its own for the zero-based level, its tip drawn right after `seed`.
    StartGameTarget* panelFor(int level, long seed) {
        theUserData.setCurrentLevel(level);
        StartGameTarget* built = StartGameTarget::create();
        // Seeded after create and directly before construct, so the first draw construct makes is
        // the first of this seed's sequence.
        srand48(seed);
        built->construct(nullptr, 100, 0, 10);
        director().getRunningScene()->addChild(built);
        return built;
    }
    // The icons beside the tip, as (data, offset from the tip).
    static std::vector<std::pair<SkeletonData*, Point>> icons(const StartGameTarget* shown) {
        // Keeps the order of the container's children. The expected tables must list icons in that
        // same order, since expectIcons compares them by index.
        std::vector<std::pair<SkeletonData*, Point>> found;
        Point tipAt = shown->getTipLabel()->getPosition();
        for (SceneNode* child : shown->getContainer()->getChildren())
            if (auto* icon = dynamic_cast<SkeletonAnimation*>(child)) {
                EXPECT_FLOAT_EQ(icon->getScale(), 0.95f);
                EXPECT_EQ(playing(icon), "Normal, looping");
                found.emplace_back(icon->getSkeletonData(), icon->getPosition() - tipAt);
            }
        return found;
    }
    static void expectIcons(const StartGameTarget* shown, const std::vector<Icon>& expected) {
        auto found = icons(shown);
        // Stops before the loop when the counts differ; otherwise the loop could index past the
        // end of expected.
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, *expected[i].data) << i;
            EXPECT_EQ(found[i].second, expected[i].offset) << i;
        }
    }

    // Built with the fixture, before SetUp has loaded anything, so it stores the globals'
    // addresses for SetUp to write through and TearDown to clear.
    const std::vector<std::pair<SkeletonData**, const char*>> kShared = {
        {&g_pBombData, "spines/item/Bom"},
        {&g_pKnifeData, "spines/item/ConDao"},
        {&g_pCrabAppleData, "spines/item/TaoDoc"},
        {&g_pPeachData, "spines/item/DaoTien"},
        {&g_pHourglassData, "spines/item/DongHoCat"},
    };
};

TEST_F(StartPanelTest, ShowsTheLevelItsTargetAndItsLimit) {
    struct Case {
        int level;
        const char* title;
        const char* limit;
        const char* otherLimit;
    };
    // One level limited by time and one by moves, each naming the prefix that must not appear.
    const Case cases[] = {
        {2, "Level 2", "Time: 60", "Moves: "},
        {10, "Level 10", "Moves: 28", "Time: "},
    };
    Size window = director().getWinSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open(c.level);
        std::vector<std::string> shown = texts(panel()->getContainer());
        std::string target = "Target: " + std::to_string(stage.getTarget());
        for (const std::string& text : {std::string(c.title), target, std::string(c.limit)})
            EXPECT_TRUE(contains(shown, text)) << text;
        // rfind with position 0 matches only at the start of the text. On level 2 a text such as
        // "Moves: 28" would give 0 and fail, while any text not starting that way gives npos.
        for (const std::string& text : shown) EXPECT_NE(text.rfind(c.otherLimit, 0), 0u) << text;
        EXPECT_EQ(panel()->getPlayButton()->getPosition(), Point(window.width / 2, window.height / 2 - 250));
        EXPECT_EQ(panel()->getTipLabel()->getPosition(), Point(window.width / 2, window.height / 2 - 100));
    }
}

TEST_F(StartPanelTest, SomeLevelsAlwaysShowTheirOwnTipAndItsItems) {
    struct Case {
        int level;
        std::string tip;
        std::vector<Icon> icons;
    };
    const std::string knifeOrBomb = "You can try to use        \n\nto cut        ";
    const std::string peachLink = "Link with        as many as possible";
    // Levels 12 and 14 share a tip but differ in the second icon, so the text alone would not tell
    // them apart. Offsets are measured from the tip label's position.
    const Case cases[] = {
        {1, "Welcome to level 1 - link as long as possible", {}},
        {4, "To kick        is NOT to be always the best", {{&g_pBombData, Point(-85, 20)}}},
        {11, "Cutting by        can break a better link. Be smart", {{&g_pKnifeData, Point(-60, 32)}}},
        {12, knifeOrBomb, {{&g_pKnifeData, Point(130, 38)}, {&g_pCrabAppleData, Point(42, -32)}}},
        {14, knifeOrBomb, {{&g_pKnifeData, Point(130, 38)}, {&g_pBombData, Point(42, -32)}}},
        {16, "Link with        to get multiple of score", {{&g_pPeachData, Point(-50, 32)}}},
        {18, peachLink, {{&g_pPeachData, Point(-15, 32)}}},
        {20, peachLink, {{&g_pPeachData, Point(-15, 32)}}},
        {29, peachLink, {{&g_pPeachData, Point(-15, 32)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        open(c.level);
        EXPECT_EQ(tip(), c.tip);
        expectIcons(panel(), c.icons);
    }
}

TEST_F(StartPanelTest, OtherLevelsDrawATimeTipOrAGeneralTip) {
    for (int level : {32, 33, 36, 39}) {
        open(level);
        EXPECT_TRUE(contains(kTimeTips, tip())) << level << ": " << tip();
    }
    // Levels 31 and 40 lie directly outside the range probed above, 32 to 39, and so pin both of
    // its ends.
    for (int level : {2, 3, 31, 40, 100}) {
        open(level);
        EXPECT_TRUE(contains(kGeneralTips, tip())) << level << ": " << tip();
        EXPECT_TRUE(icons(panel()).empty()) << level;
    }
    // The draw continues the game's one sequence: the tip is the next draw
    // modulo the number of tips.
    for (long seed = 1; seed <= 8; ++seed) {
        // Takes the first draw of the seed as the expected one; panelFor then seeds again with the
        // same number, so the panel gets that same draw. A draw of 7 would give time tip 3 (7 % 4)
        // and general tip 2 (7 % 5).
        srand48(seed);
        long draw = lrand48();
        EXPECT_EQ(tipOf(panelFor(31, seed)), kTimeTips[static_cast<std::size_t>(draw % 4)]) << seed;
        EXPECT_EQ(tipOf(panelFor(39, seed)), kGeneralTips[static_cast<std::size_t>(draw % 5)]) << seed;
    }
}

TEST_F(StartPanelTest, TheTimeTipsShowTheirItems) {
    // Indexed like kTimeTips. The last entry is empty because that tip has no gap to fill.
    const std::vector<Icon> expected[] = {
        {{&g_pHourglassData, Point(105, 5)}},
        {{&g_pBombData, Point(-63, 5)}, {&g_pHourglassData, Point(120, 5)}},
        {{&g_pPeachData, Point(-58, 42)}, {&g_pHourglassData, Point(110, 42)}},
        {},
    };
    for (long r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        long seed = 0;
        // Tries seeds from 1 upwards until the first draw leaves the remainder r, so each of the
        // four tips is shown once. The draw used up by the search does no harm, as panelFor seeds
        // afresh.
        do srand48(++seed);
        while (lrand48() % 4 != r);
        StartGameTarget* shown = panelFor(35, seed);
        EXPECT_EQ(tipOf(shown), kTimeTips[static_cast<std::size_t>(r)]);
        expectIcons(shown, expected[r]);
    }
}

TEST_F(StartPanelTest, SwallowsTouchesUntilPlayIsTapped) {
    open(2);
    ASSERT_TRUE(panel()->getContainer()->isVisible());
    // These buttons belong to the screen beneath the panel. If a touch got through, the pause
    // panel would show, the sound setting would flip or a sound would be recorded.
    tap(findButton(screen, MainGameScene::kPauseAction));
    tap(findButton(screen, MainGameScene::kSoundAction));
    step(kSecond);
    EXPECT_FALSE(screen->getPausePanel()->isVisible());
    EXPECT_TRUE(theUserData.isSoundOn());
    // A whole second has passed, yet the clock still reads the full 60: it does not run while the
    // panel is up.
    EXPECT_FLOAT_EQ(screen->getPlayTime(), 60);
    EXPECT_TRUE(played().empty());

    tap(panel()->getPlayButton());
    EXPECT_EQ(screen->getStartPanel(), nullptr);
    EXPECT_EQ(childOfType<StartGameTarget>(screen), nullptr);
    // Compares the whole list, so the music must come before the effect and nothing else may have
    // played, the earlier taps included.
    EXPECT_EQ(played(), (std::vector<std::string>{"music sounds/background.ogg", "effect sounds/effect2.ogg"}));
    step(kSecond);
    EXPECT_LT(screen->getPlayTime(), 60);
    EXPECT_EQ(screen->getDimmer()->getOpacity(), 0);

    tap(findButton(screen, MainGameScene::kPauseAction));  // the screen's own buttons answer now
    EXPECT_TRUE(screen->getPausePanel()->isVisible());
}

}  // namespace
