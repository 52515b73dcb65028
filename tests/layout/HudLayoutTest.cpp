#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Stage.h"
#include "controls/AbstractButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "layout/RealContent.h"
#include "layout/ScreenBox.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "support/NodeSearch.h"

namespace {

// The play screen's head-up display judged as a player sees it: every part
// that tells something (plates, their labels, buttons, bars, stars, the
// mascot, the counter and the clock) in its drawn box on the screen, on the
// frame shapes the game meets. Nothing may cover another part, a board cell,
// or stand outside the visible area; nothing drawn over them may cover them.
struct FrameShape {
    const char* name;
    Size size;
};
void PrintTo(const FrameShape& shape, std::ostream* out) {
    *out << shape.name << " " << shape.size.width << "x" << shape.size.height;
}
const FrameShape kShapes[] = {
    {"design", Size(540, 960)},
    {"tall phone", Size(1080, 2340)},
    {"tablet", Size(1536, 2048)},
    {"small window", Size(393, 700)},
    {"wide phone", Size(800, 1280)},
    {"long phone", Size(720, 1340)},
};
// Normal dress with moves and with time, winter dress with time and with
// moves and the widest level number.
const int kLevels[] = {16, 17, 40, 100};

constexpr float kFrame = 1.0f / 60;
const char* const kMascotAnimations[] = {"Normal", "QuaSao", "Normal2", "TimeEnd"};

struct Part {
    std::string name;
    SceneNode* node;
    Rect box;
};

// A plate and what stands on it, or a stack of pictures shown as one.
struct Group {
    std::string name;
    std::vector<Part> parts;
    // Parts of a stack are meant to lie on each other.
    bool stacked = false;
};

std::string digitsOf(int value) { return std::to_string(std::max(value, 0)); }

class HudLayoutTest : public ::testing::TestWithParam<std::tuple<FrameShape, int>> {
protected:
    void SetUp() override {
        content_ = std::make_unique<RealContent>(std::get<0>(GetParam()).size);
        Director::getInstance().runWithScene(Scene::create());
        step();
    }

    void TearDown() override { content_.reset(); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().step(kFrame);
    }

    // The level's screen after its play button, with the widest numbers it
    // will show.
    MainGameScene* play(int level) {
        Stage stage;
        if (!Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str())) return nullptr;
        theUserData.setCurrentLevel(level - 1);
        MainGameScene* screen = MainGameScene::create(level, stage);
        if (!screen) return nullptr;
        Director::getInstance().getRunningScene()->addChild(screen);
        step();
        screen->getStartPanel()->onActionPerformed(nullptr, StartGameTarget::kPlayAction);
        step(60);
        // A level ends at three stars, a little past them at most; extra
        // time can double the clock.
        screen->getScoreLabel()->setString(widest(digitsOf(2 * stage.getTarget3()).size()));
        int limit = screen->isTimeMode() ? stage.getTime() : stage.getActionCount();
        screen->getCounterLabel()->setString(widest(digitsOf(2 * limit).size()));
        return screen;
    }

    // The widest number of that many digits in the labels' font.
    static std::string widest(std::size_t digits) {
        char best = '0';
        float bestWidth = 0;
        for (char c = '0'; c <= '9'; ++c) {
            Label* probe = Label::createWithTTF(std::string(1, c), "fonts/Marker Felt.ttf", 28);
            if (probe && probe->getContentSize().width > bestWidth) {
                bestWidth = probe->getContentSize().width;
                best = c;
            }
        }
        return std::string(digits, best);
    }

    // Every place the mascot reaches in each of its animations.
    static Rect mascotReach(SkeletonAnimation* mascot) {
        Rect reach;
        for (const char* animation : kMascotAnimations) {
            mascot->setAnimation(0, animation, true);
            for (int i = 0; i < 180; ++i) {
                mascot->update(kFrame);
                reach = ScreenBox::unite(reach, ScreenBox::ownPicture(mascot));
            }
        }
        mascot->setAnimation(0, "Normal", true);
        return reach;
    }

    static std::string nameOf(MainGameScene* screen, SceneNode* node) {
        if (auto* label = dynamic_cast<Label*>(node)) return "label \"" + label->getString() + "\"";
        if (auto* button = dynamic_cast<AbstractButton*>(node)) return "button " + std::to_string(button->getActionID());
        for (int k = 1; k <= 3; ++k)
            if (node == screen->getStar(k)) return "star " + std::to_string(k);
        if (node == screen->getScoreBar()) return "score bar";
        if (dynamic_cast<SkeletonAnimation*>(node)) return "mascot";
        return "picture";
    }

    static Group plateGroup(MainGameScene* screen, const std::string& name, SceneNode* plate) {
        Group group{name, {{name, plate, ScreenBox::ownPicture(plate)}}};
        for (SceneNode* child : plate->getChildren()) {
            if (!child->isVisible()) continue;
            auto* mascot = dynamic_cast<SkeletonAnimation*>(child);
            Rect box = mascot ? mascotReach(mascot) : ScreenBox::drawn(child);
            if (!ScreenBox::isEmpty(box)) group.parts.push_back({name + " " + nameOf(screen, child), child, box});
        }
        return group;
    }

    // The clock's track, bar and rim, which share the bar's place.
    static Group clockGroup(MainGameScene* screen) {
        ProgressTimer* bar = screen->getProgressTimer();
        Group group{"clock", {}, true};
        for (SceneNode* child : screen->getChildren())
            if (child == bar || (dynamic_cast<Sprite*>(child) && child->getPosition() == bar->getPosition()))
                group.parts.push_back({child == bar ? "clock bar" : "clock picture", child, ScreenBox::drawn(child)});
        return group;
    }

    static std::vector<Group> hud(MainGameScene* screen) {
        return {
            plateGroup(screen, "level plate", findButton(screen, MainGameScene::kPauseAction)->getParent()),
            plateGroup(screen, "target plate", screen->getTargetLabel()->getParent()),
            plateGroup(screen, "score plate", screen->getScoreBar()->getParent()),
            plateGroup(screen, "counter box", screen->getCounterLabel()->getParent()),
            clockGroup(screen),
        };
    }

    // Parts of one plate may meet where they are made to: anything on its
    // plate, and the score label and the star marks on the score bar.
    static bool madeToMeet(const Group& group, std::size_t a, std::size_t b, MainGameScene* screen) {
        if (group.stacked || a == 0 || b == 0) return true;
        auto onBar = [screen](const SceneNode* node) {
            return node == screen->getStar(1) || node == screen->getStar(2) || node == screen->getStar(3) ||
                   node == screen->getScoreLabel();
        };
        const SceneNode* x = group.parts[a].node;
        const SceneNode* y = group.parts[b].node;
        return (x == screen->getScoreBar() || y == screen->getScoreBar()) && (onBar(x) || onBar(y));
    }

    static std::vector<Rect> cells(Board* board) {
        std::vector<Rect> out;
        for (int row = 0; row < board->getRows(); ++row)
            for (int column = 0; column < board->getColumns(); ++column) {
                Point centre = board->getWorldPosition(row, column);
                out.push_back(Rect(centre.x - 35, centre.y - 35, 70, 70));
            }
        return out;
    }

    static std::string cellName(Board* board, std::size_t index) {
        int columns = board->getColumns();
        return "board cell (" + std::to_string(index / columns) + ", " + std::to_string(index % columns) + ")";
    }

private:
    std::unique_ptr<RealContent> content_;
};

TEST_P(HudLayoutTest, EveryPartIsSeenWhole) {
    const int level = std::get<1>(GetParam());
    MainGameScene* screen = play(level);
    ASSERT_NE(screen, nullptr);
    Board* board = screen->getBoard();
    const std::vector<Group> groups = hud(screen);
    const std::vector<Rect> boardCells = cells(board);
    Director& d = Director::getInstance();
    const Rect visible(d.getVisibleOrigin(), d.getVisibleSize());

    std::vector<std::string> faults;
    auto fault = [&faults](const Part& part, const std::string& what, const Rect& other) {
        faults.push_back(part.name + " " + ScreenBox::describe(part.box) + " " + what + " " +
                         ScreenBox::describe(other));
    };
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t i = 0; i < groups[g].parts.size(); ++i) {
            const Part& part = groups[g].parts[i];
            if (!ScreenBox::inside(part.box, visible)) fault(part, "leaves the visible area", visible);
            for (std::size_t c = 0; c < boardCells.size(); ++c)
                if (ScreenBox::overlap(part.box, boardCells[c])) fault(part, "covers " + cellName(board, c), boardCells[c]);
            for (std::size_t j = i + 1; j < groups[g].parts.size(); ++j)
                if (!madeToMeet(groups[g], i, j, screen) && ScreenBox::overlap(part.box, groups[g].parts[j].box))
                    fault(part, "overlaps " + groups[g].parts[j].name, groups[g].parts[j].box);
            for (std::size_t h = g + 1; h < groups.size(); ++h)
                for (const Part& other : groups[h].parts)
                    if (ScreenBox::overlap(part.box, other.box)) fault(part, "overlaps " + other.name, other.box);
        }
    std::string report;
    for (const std::string& line : faults) report += "\n  " + line;
    EXPECT_TRUE(faults.empty()) << std::get<0>(GetParam()).name << ", level " << level << ", visible "
                                << ScreenBox::describe(visible) << ":" << report;
}

// The star marks stand along the score bar where the level's targets put
// them: no level's targets may bring one over the next.
TEST(StarMarksTest, StandApartOnEveryLevel) {
    RealContent content(Size(540, 960));
    Director& director = Director::getInstance();
    director.runWithScene(Scene::create());
    director.step(kFrame);
    std::vector<std::string> faults;
    for (int level = 1; level <= UserData::kLevelCount; ++level) {
        Stage stage;
        ASSERT_TRUE(Stage::loadStage(stage, ("stages/stage" + std::to_string(level) + ".plist").c_str())) << level;
        theUserData.setCurrentLevel(level - 1);
        MainGameScene* screen = MainGameScene::create(level, stage);
        ASSERT_NE(screen, nullptr) << level;
        for (int k = 1; k < 3; ++k) {
            Rect lower = ScreenBox::ownPicture(screen->getStar(k));
            Rect upper = ScreenBox::ownPicture(screen->getStar(k + 1));
            if (ScreenBox::overlap(lower, upper))
                faults.push_back("level " + std::to_string(level) + ": star " + std::to_string(k) + " " +
                                 ScreenBox::describe(lower) + " overlaps star " + std::to_string(k + 1) + " " +
                                 ScreenBox::describe(upper));
        }
        director.step(kFrame);
    }
    std::string report;
    for (const std::string& line : faults) report += "\n  " + line;
    EXPECT_TRUE(faults.empty()) << report;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<FrameShape, int>>& info) {
    std::string shape = std::get<0>(info.param).name;
    std::replace(shape.begin(), shape.end(), ' ', '_');
    return shape + "_level" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(FrameShapes, HudLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kLevels)), caseName);

}  // namespace
