#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Item.h"
#include "board/LinkRule.h"
#include "board/Linker.h"
#include "controls/PopupButton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/UserData.h"
#include "platform/HostBridge.h"
#include "resources/DesignResolution.h"
#include "shell/MainMenuScene.h"
#include "shell/MapScene.h"
#include "shell/MapScene1.h"
#include "support/Finger.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/NodeSearch.h"
#include "support/PictureCompare.h"
#include "support/Tap.h"
#include "support/TemporaryDirectory.h"
#include "tutorials/HandTutorial.h"

namespace {

// The game's screens rendered offscreen at the design size, with the real
// content, and compared as a quarter-size copy with the approved pictures.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kShrink = 4;
constexpr int kColourStep = 8;
// Tighter than the default share of far-off pixels: one star of the
// map turning gold, or one fruit changing, must show.
const PictureCompare::Tolerance kTolerance{1.0, 40, 0.001};
constexpr int kSecond = 60;
constexpr float kFrame = 1.0f / 60;
constexpr float kFadeSeconds = 1.5f;
constexpr long kSeed = 20240601;

class ScreenPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        installDesktopServices();
        Director& d = Director::getInstance();
        d.reset();
        // One offscreen backend for the whole run: the shared skeletons'
        // textures are uploaded once, to whichever backend is there first.
        backend_ = dynamic_cast<SdlRenderBackend*>(d.getRenderBackend());
        if (!backend_) {
            auto backend = SdlRenderBackend::createOffscreen(kWidth, kHeight);
            ASSERT_TRUE(backend);
            backend_ = backend.get();
            d.setRenderBackend(std::move(backend));
        }
        d.setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        // The frames that lead up to a picture are drawn a tenth the size:
        // at full size they would take most of the run in the software
        // renderer. Only the output shrinks; the design space stays.
        d.setFrameSize(Size(kWidth / 10, kHeight / 10));
        l_bDesignForTablets = false;

        SettingsStore::getInstance().setDataDirectory(data_.path);
        theUserData = UserData();
        theUserData.resetData();
        theUserData.setSoundOn(true);
        theUserData.setPlayedHandTutorial(true);
        theUserData.setPlayedKnifeTutorial(true);
        theUserData.setPlayedBombTutorial(true);
        theUserData.setPlayedHourglassTutorial(true);
        AudioEngine::getInstance().setBackend(std::make_unique<NullAudioBackend>());
        // No host: no promotion, no ads, no analytics.
        HostBridge::getInstance().removeAllMethods();
        loadGameContent();
        srand48(kSeed);
    }

    void TearDown() override {
        Director::getInstance().reset();
        AudioEngine::getInstance().setBackend(nullptr);
        SettingsStore::getInstance().setDataDirectory("");
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().step(kFrame);
    }

    static void show(Scene* scene) {
        ASSERT_NE(scene, nullptr);
        Director::getInstance().runWithScene(scene);
        step();
    }

    // The level's play screen as the map opens it: the board fills during
    // the fade, and the start panel comes when the fade is over.
    MainGameScene* open(int level) {
        show(Scene::create());
        Scene* scene = dynamic_cast<Scene*>(MainGameScene::createScene(level));
        EXPECT_NE(scene, nullptr) << level;
        if (!scene) return nullptr;
        Director::getInstance().replaceScene(TransitionFade::create(kFadeSeconds, scene));
        step(static_cast<int>(kFadeSeconds * kSecond) + 2);
        EXPECT_EQ(Director::getInstance().getRunningScene(), scene);
        return dynamic_cast<MainGameScene*>(scene->getChildren().front());
    }
    // Opens the level and taps play on its start panel.
    MainGameScene* start(int level) {
        MainGameScene* screen = open(level);
        if (!screen || !screen->getStartPanel()) {
            ADD_FAILURE() << "no start panel on level " << level;
            return nullptr;
        }
        tap(screen->getStartPanel()->getPlayButton());
        step();
        return screen;
    }

    // Steps one more frame and compares a quarter-size copy of it with the
    // approved picture.
    void expectPicture(const std::string& name) { expectPictureInOutput(name, kWidth, kHeight); }

    // The same in an output of another shape, in the surface's top left
    // corner: the screen fitted in, between bars.
    void expectPictureInOutput(const std::string& name, int width, int height) {
        lastFrame_ = drawFrame(Size(kWidth, kHeight), width, height);
        expectMatchesApproved(lastFrame_, name);
    }

    // One frame with the view at its full `frame` size, drawn into an output
    // of width x height in the surface's top left corner, and that output
    // (the last of `frames` drawn at that size).
    Image drawFrame(const Size& frame, int width, int height, int frames = 1) {
        Director& d = Director::getInstance();
        d.setFrameSize(frame);
        d.setOutputSize(Size(static_cast<float>(width), static_cast<float>(height)));
        step(frames);
        d.setFrameSize(Size(frame.width / 10, frame.height / 10));
        Image surface;
        EXPECT_TRUE(backend_->readLastFrame(surface));
        Image output{width, height, {}};
        for (int y = 0; y < height && surface.width >= width; ++y) {
            auto row = surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * surface.width * 4;
            output.pixels.insert(output.pixels.end(), row, row + width * 4);
        }
        PictureCompare::makeOpaque(output);
        return output;
    }

    // A quarter-size copy against the approved picture.
    static void expectMatchesApproved(const Image& picture, const std::string& name) {
        Image small = PictureCompare::downscale(picture, kShrink);
        PictureCompare::reduceColours(small, kColourStep);
        PictureCompare::expectMatchesApproved(small, PELLORY_TEST_FIXTURES "/pictures", name, kTolerance);
    }

    // What the last compared picture showed, at full size.
    Image lastFrame_;


private:
    TemporaryDirectory data_;
    // Keeps the screens' chatter about the absent host out of the output.
    LogCapture log_;
    SdlRenderBackend* backend_ = nullptr;
};

// Three neighbouring cells whose items can be linked, the first found from
// the top row down.
struct Cell {
    int row;
    int column;
};
bool findLinkOfThree(const Board* board, std::vector<Cell>& link) {
    auto linkable = [board](int row, int column, const ItemType* kind) {
        const Item* item = board->getItem(row, column);
        return item && LinkRule::isLinkable(item) && !item->isPeach() && item->getItemType() == kind;
    };
    for (int row = board->getRows() - 1; row >= 0; --row)
        for (int column = 0; column < board->getColumns(); ++column) {
            const Item* first = board->getItem(row, column);
            if (!first || !LinkRule::isLinkable(first) || first->isPeach()) continue;
            const ItemType* kind = first->getItemType();
            for (int i = 0; i < LinkRule::kNeighbourCount; ++i) {
                int r1 = row + LinkRule::kRowOffsets[i];
                int c1 = column + LinkRule::kColumnOffsets[i];
                if (!linkable(r1, c1, kind)) continue;
                for (int j = 0; j < LinkRule::kNeighbourCount; ++j) {
                    int r2 = r1 + LinkRule::kRowOffsets[j];
                    int c2 = c1 + LinkRule::kColumnOffsets[j];
                    if ((r2 == row && c2 == column) || !linkable(r2, c2, kind)) continue;
                    link = {{row, column}, {r1, c1}, {r2, c2}};
                    return true;
                }
            }
        }
    return false;
}

TEST_F(ScreenPictureTest, Title) {
    show(MainMenuScene::createScene());
    step(3 * kSecond);
    expectPicture("title");
}

// A window of 1200 x 700 (here 540 x 315): two thirds of it are bars, and
// they carry the screen's own colours, softened, not black.
TEST_F(ScreenPictureTest, BarsOfAWideWindowShowTheScreensBackdrop) {
    theUserData.setLastLevel(24);
    ASSERT_NE(start(25), nullptr);
    step(kSecond);
    expectPictureInOutput("wide-window-winter-level", 540, 315);
    const Image& frame = lastFrame_;
    // The picture is 177 pixels wide in the middle; sample the bars well clear of it.
    for (int x : {10, 100, 440, 530})
        for (int y : {10, 150, 300}) {
            const std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            EXPECT_GT(p[0] + p[1] + p[2], 150) << "bar pixel (" << x << ", " << y << ") is near black";
        }
}

// Phones in portrait get the design of a tall screen (520 x 1060, shown
// whole): whatever their shape, the rows at the top and bottom of the
// screen show the game's own colours, never a black band.
struct PhoneShape {
    int width;
    int height;
};
void PrintTo(const PhoneShape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }
const PhoneShape kPhones[] = {{390, 844}, {360, 800}, {412, 915}};

class PhonePictureTest : public ScreenPictureTest, public ::testing::WithParamInterface<PhoneShape> {
protected:
    void SetUp() override {
        ScreenPictureTest::SetUp();
        Director::getInstance().setFrameSize(Size(static_cast<float>(GetParam().width),
                                                  static_cast<float>(GetParam().height)));
        DesignResolution::apply();
        // The frames before the one looked at are drawn a tenth the size.
        Director::getInstance().setFrameSize(Size(GetParam().width / 10.0f, GetParam().height / 10.0f));
    }

    // The outermost rows of the output (the bars) and of the design shown
    // in it carry the screen's colours: hardly a pixel of them is black
    // (the darkest, the ground under the start panel's dimmer, is 42 of 765),
    // and the bars are darker than the picture's edge rows.
    // The first shape's pictures are approved as well, as `name`.
    void expectEdgeRowsShowTheScreen(const std::string& screen, const std::string& name) {
        const int width = GetParam().width, height = GetParam().height;
        Image frame = drawFrame(Size(static_cast<float>(width), static_cast<float>(height)), width, height);
        ASSERT_EQ(frame.height, height);
        auto blackShare = [&](int y) {
            int black = 0;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                black += p[0] + p[1] + p[2] < 20;
            }
            return static_cast<double>(black) / width;
        };
        const Size design = Director::getInstance().getDesignResolutionSize();
        const float shown = design.height * std::min(width / design.width, height / design.height);
        const int designTop = static_cast<int>(std::ceil((height - shown) / 2)) + 1;
        const int designBottom = static_cast<int>((height + shown) / 2) - 2;
        for (int y : {0, 2, designTop, designBottom, height - 3, height - 1})
            EXPECT_LT(blackShare(y), 0.02) << screen << ": row " << y << " is black";
        auto light = [&](int y) {
            long sum = 0;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &frame.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                sum += p[0] + p[1] + p[2];
            }
            return static_cast<double>(sum) / width;
        };
        // The bars stand behind the picture: never lighter than its edge,
        // also when a panel's dimmer lies over it.
        EXPECT_LT(light(0), light(designTop)) << screen << ": the top bar outshines the picture";
        EXPECT_LT(light(height - 1), light(designBottom)) << screen << ": the bottom bar outshines the picture";
        if (width == kPhones[0].width) expectMatchesApproved(frame, name);
    }
};

TEST_P(PhonePictureTest, EveryScreenReachesTheTopAndBottomRows) {
    show(MainMenuScene::createScene());
    step(3 * kSecond);
    expectEdgeRowsShowTheScreen("title", "phone-title");

    theUserData.setLastLevel(24);
    show(MapScene1::createScene());
    expectEdgeRowsShowTheScreen("winter map page", "phone-map-page-2");
    // Half way through the slide to the next page, two backgrounds side by side.
    tap(findButton(Director::getInstance().getRunningScene(), 114));
    step(9);
    expectEdgeRowsShowTheScreen("pages sliding", "phone-pages-sliding");

    ASSERT_NE(start(25), nullptr);
    step(kSecond);
    expectEdgeRowsShowTheScreen("winter level", "phone-winter-level");

    ASSERT_NE(open(5), nullptr);
    step(kSecond);
    expectEdgeRowsShowTheScreen("summer level's start panel", "phone-start-panel");
}

// A frame of the same shape as the last one goes straight to the output,
// its bars made from the last frame's backdrop: they look as they did.
TEST_P(PhonePictureTest, BarsStayAsTheyWereWhenFramesGoStraightToTheOutput) {
    ASSERT_NE(open(5), nullptr);
    step(kSecond);
    const int width = GetParam().width, height = GetParam().height;
    const Size frame(static_cast<float>(width), static_cast<float>(height));
    const Image through = drawFrame(frame, width, height);
    const Image straight = drawFrame(frame, width, height, 2);
    const Size design = Director::getInstance().getDesignResolutionSize();
    const int bar = static_cast<int>((height - design.height * width / design.width) / 2) - 1;
    ASSERT_GT(bar, 0);
    int largest = 0;
    for (int y : {0, bar / 2, bar - 1, height - bar, height - 1 - bar / 2, height - 1})
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4 + c;
                largest = std::max(largest, std::abs(through.pixels[at] - straight.pixels[at]));
            }
    EXPECT_LE(largest, 2);
}

INSTANTIATE_TEST_SUITE_P(Portrait, PhonePictureTest, ::testing::ValuesIn(kPhones));

// The relative luminance of an sRGB colour.
double luminance(const std::uint8_t* p) {
    auto linear = [](std::uint8_t c) {
        double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// White text against what is behind it: the lightest of the pixels 2 to 4
// pixels clear of its glyphs (their soft edges left out), in its box.
double contrastBehind(const Image& frame, Label* label) {
    const Size& size = label->getContentSize();
    AffineTransform t = label->getNodeToWorldTransform();
    Point low = t.apply(Point(0, 0)), high = t.apply(Point(size.width, size.height));
    const int x0 = std::max(0, static_cast<int>(low.x)), x1 = std::min(frame.width, static_cast<int>(high.x) + 1);
    const int y0 = std::max(0, frame.height - static_cast<int>(high.y) - 1);
    const int y1 = std::min(frame.height, frame.height - static_cast<int>(low.y) + 1);
    auto at = [&frame](int x, int y) { return &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4]; };
    auto isGlyph = [&](int x, int y) {
        const std::uint8_t* p = at(x, y);
        return std::min({p[0], p[1], p[2]}) > 225 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 16;
    };
    std::vector<double> behind;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int nearest = 99;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    int gx = x + dx, gy = y + dy;
                    if (gx >= x0 && gx < x1 && gy >= y0 && gy < y1 && isGlyph(gx, gy))
                        nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                }
            if (nearest >= 2 && nearest <= 4) behind.push_back(luminance(at(x, y)));
        }
    if (behind.empty()) return 0;
    std::sort(behind.begin(), behind.end());
    return 1.05 / (behind[behind.size() * 95 / 100] + 0.05);
}

void collectLabels(SceneNode* node, std::vector<Label*>& labels) {
    if (!node->isVisible()) return;
    if (auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
    for (SceneNode* child : node->getChildren()) collectLabels(child, labels);
}

// Every label of the head-up display (above the board's top at 628) keeps
// a contrast of at least 4.5 : 1 with what is behind it, in both dresses.
TEST_F(ScreenPictureTest, HudLabelsStandOutInBothDresses) {
    for (int level : {5, 21, 40}) {
        SCOPED_TRACE(level);
        theUserData.setLastLevel(level - 1);
        MainGameScene* screen = start(level);
        ASSERT_NE(screen, nullptr);
        step(kSecond);
        Image frame = drawFrame(Size(kWidth, kHeight), kWidth, kHeight);
        std::vector<Label*> labels;
        collectLabels(screen, labels);
        int measured = 0;
        for (Label* label : labels) {
            if (label->getString().empty() || label->getNodeToWorldTransform().apply(Point(0, 0)).y < 628) continue;
            ++measured;
            EXPECT_GE(contrastBehind(frame, label), 4.5) << "\"" << label->getString() << "\"";
        }
        EXPECT_EQ(measured, 7) << "LV., the level, the target's caption and number, the score, the counter's";
    }
}

TEST_F(ScreenPictureTest, FirstMapPage) {
    // Played up to level 7: stars of every kind, the rest closed.
    // Unlocking a level clears its stars, so unlock first.
    theUserData.setLastLevel(6);
    const int stars[] = {3, 2, 1, 0, 3, 2, 0};
    for (int level = 0; level < 7; ++level) theUserData.setNumberOfStars(level, stars[level]);
    show(MapScene::createScene());
    expectPicture("map-page-1");
}

TEST_F(ScreenPictureTest, SecondMapPageWearsWinter) {
    theUserData.setLastLevel(23);
    for (int level = 0; level < 20; ++level) theUserData.setNumberOfStars(level, 3);
    const int stars[] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i) theUserData.setNumberOfStars(20 + i, stars[i]);
    show(MapScene1::createScene());
    expectPicture("map-page-2");
}

TEST_F(ScreenPictureTest, StartPanel) {
    // Level 16's tip carries a peach among its words.
    theUserData.setLastLevel(15);
    ASSERT_NE(open(16), nullptr);
    step(kSecond);
    expectPicture("start-panel");
}

TEST_F(ScreenPictureTest, BoardHoldingALinkOfThree) {
    theUserData.setLastLevel(2);
    MainGameScene* screen = start(3);
    ASSERT_NE(screen, nullptr);
    step(kSecond);
    Board* board = screen->getBoard();
    std::vector<Cell> link;
    ASSERT_TRUE(findLinkOfThree(board, link));
    Finger finger(board->getWorldPosition(link[0].row, link[0].column));
    for (std::size_t i = 1; i < link.size(); ++i) {
        step(5);
        finger.move(board->getWorldPosition(link[i].row, link[i].column));
    }
    step(10);
    ASSERT_EQ(board->getLinker()->getLinkerSize(), 3);
    expectPicture("board-link");
}

TEST_F(ScreenPictureTest, FrozenCellsOnAWinterBoard) {
    // Level 21 starts with its two bottom rows under ice, in the winter dress.
    theUserData.setLastLevel(20);
    MainGameScene* screen = start(21);
    ASSERT_NE(screen, nullptr);
    step(kSecond);
    ASSERT_GT(screen->getBoard()->getItem(0, 0)->getFrozenLevel(), 0);
    expectPicture("frozen-cells-winter");
}

TEST_F(ScreenPictureTest, WinPanel) {
    theUserData.setLastLevel(4);
    MainGameScene* screen = start(5);
    ASSERT_NE(screen, nullptr);
    screen->setScore(screen->getStage().getTarget3());
    if (!screen->isEnding()) screen->onTimeOut();
    step(3 * kSecond);
    expectPicture("win-panel");
}

TEST_F(ScreenPictureTest, LosePanel) {
    theUserData.setLastLevel(4);
    MainGameScene* screen = start(5);
    ASSERT_NE(screen, nullptr);
    screen->setScore(120);
    screen->onTimeOut();
    step(3 * kSecond);
    expectPicture("lose-panel");
}

TEST_F(ScreenPictureTest, PausePanel) {
    theUserData.setLastLevel(4);
    MainGameScene* screen = start(5);
    ASSERT_NE(screen, nullptr);
    step(kSecond);
    tap(findButton(screen, MainGameScene::kPauseAction));
    step(kSecond);
    ASSERT_TRUE(screen->getPausePanel()->isVisible());
    expectPicture("pause-panel");
}

TEST_F(ScreenPictureTest, HandTutorialOverlay) {
    theUserData.setPlayedHandTutorial(false);
    MainGameScene* screen = start(1);
    ASSERT_NE(dynamic_cast<HandTutorial*>(screen), nullptr);
    // A second for the overlay, a second for the hand to fade in, then
    // half a second along the line.
    step(2 * kSecond + kSecond / 2);
    expectPicture("tutorial-overlay");
}

}  // namespace
