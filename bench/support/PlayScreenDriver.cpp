/*
 * Drives the real game without a person: it sets up a throwaway data directory and the desktop
 * services, opens levels, and plays them with a simulated finger. prepareProgram comes first, then
 * launchAtLevel or openLevel, then startLevel to get past the start panel. After that
 * BoardPlayer::beforeStep is called ahead of every frame and feeds touches to the one shared
 * DesktopInput. Each step of the director is followed by countFrame, which gives the input the
 * number of the coming frame.
 */
#include "support/PlayScreenDriver.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "autoplay/AutoPlayer.h"
#include "board/Board.h"
#include "controls/PopupButton.h"
#include "engine/input/Touch.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/DesktopServices.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/StartGameTarget.h"
#include "levelplay/UserData.h"
#include "platform/LaunchHook.h"

ScratchDataDirectory::ScratchDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellory-bench-XXXXXX").string();
    // mkdtemp rewrites the trailing X's in place, so pattern holds the real name afterwards. On
    // failure path_ stays empty.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDataDirectory::~ScratchDataDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void prepareProgram(std::unique_ptr<RenderBackend> backend, const Size& framePixels, const std::string& dataDir) {
    // The hint has to be set before the services are installed, and the data directory before the
    // progress is saved, so that the record goes to the directory passed in.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    installDesktopServices();
    SettingsStore::getInstance().setDataDirectory(dataDir);
    // Every tutorial played and every level open: the plain play screen.
    theUserData.resetData();
    theUserData.setPlayedHandTutorial(true);
    theUserData.setPlayedKnifeTutorial(true);
    theUserData.setPlayedBombTutorial(true);
    theUserData.setPlayedHourglassTutorial(true);
    theUserData.setLastLevel(UserData::kLevelCount - 1);
    theUserData.CheckVersion();
    theUserData.saveData();

    Director& director = Director::getInstance();
    director.setRenderBackend(std::move(backend));
    director.setFrameSize(framePixels);
    director.setHasView(true);
}

namespace {
std::uint64_t frameCount = 0;

StartGameTarget* findStartPanel(const MainGameScene* screen) {
    for (SceneNode* child : screen->getChildren())
        if (auto* panel = dynamic_cast<StartGameTarget*>(child)) return panel;
    return nullptr;
}

void stepFrames(int count) {
    for (int i = 0; i < count; ++i) stepFrame();
}
}  // namespace

DesktopInput& programInput() {
    // Allocated and not deleted, so no destructor runs at exit while other statics may still refer
    // to it.
    static DesktopInput* input = new DesktopInput();
    return *input;
}

std::uint64_t getFrameCount() { return frameCount; }

void countFrame() { programInput().setFrame(++frameCount); }

void stepFrame() {
    Director::getInstance().step(kFrameDt);
    countFrame();
}

MainGameScene* launchAtLevel(int level) {
    if (!launchGameAtLevel(level)) return nullptr;
    stepFrame();
    return l_pScene;
}

MainGameScene* openLevel(int level) {
    auto* scene = dynamic_cast<Scene*>(MainGameScene::createScene(level));
    if (!scene) return nullptr;
    // Relies on createScene having already set l_pScene to the new screen; launchAtLevel, by
    // contrast, reads it after the first step.
    MainGameScene* screen = l_pScene;
    Director::getInstance().replaceScene(scene);
    stepFrame();
    return screen;
}

bool startLevel(MainGameScene* screen) {
    // The fade in, if the level came through one, then the panel's entrance.
    for (int i = 0; i < 600 && Director::getInstance().getRunningScene()->isTransition(); ++i) stepFrame();
    stepFrames(30);
    bool tapped = false;
    StartGameTarget* panel = findStartPanel(screen);
    PopupButton* button = panel ? panel->getPlayButton() : nullptr;
    if (button && button->getParent()) {
        // The button's position is relative to its parent, while the touch needs world
        // coordinates.
        Point at = button->getParent()->convertToWorldSpace(button->getPosition());
        programInput().touchDown(0, at);
        stepFrame();
        programInput().touchUp(0, at);
        // The panel's disappearance is the proof that the tap worked; it gets up to 60 frames, one
        // second, to go.
        for (int i = 0; i < 60 && findStartPanel(screen); ++i) stepFrame();
        tapped = !findStartPanel(screen);
    }
    // Starts the level anyway, through the panel's own action where possible. The result stays
    // false so that the caller can report it.
    if (!tapped) {
        if (panel && button)
            panel->onActionPerformed(button, StartGameTarget::kPlayAction);
        else
            screen->onStartGame();
    }
    // The veil lifts.
    stepFrames(30);
    return tapped;
}

bool isLevelDecided(const MainGameScene* screen) {
    return screen->getChildByName("WinGameLayer") || screen->getChildByName("LoseGameLayer");
}

namespace {
// An empty cell counts as unsettled, so the player waits until the board is full as well as open
// to touches.
bool isBoardSettled(const MainGameScene* screen) {
    const Board* board = screen->getBoard();
    if (!board || screen->isEnding() || !board->getTouchEnable()) return false;
    for (int row = 0; row < board->getRows(); ++row)
        for (int column = 0; column < board->getColumns(); ++column)
            if (!board->getItem(row, column)) return false;
    return true;
}
}  // namespace

MovePlanner::Move BoardPlayer::choose(const MainGameScene& screen) const {
    // A time of -1 stands for a level without a clock.
    MovePlanner planner(*screen.getBoard(), screen.isTimeMode() ? screen.getPlayTime() : -1);
    MovePlanner::Move move;
    // True when moves_ is 3, 7, 11 and so on, the fourth of each four moves. If neither knife nor
    // bomb is on offer then, the choice falls through to a link.
    bool special = moves_ % kSpecialEvery == kSpecialEvery - 1;
    if (special) move = MovePlanner::better(planner.planKnife(), planner.planBomb());
    MovePlanner::LinkScope scope;
    scope.maxLength = kLongestLink;
    if (move.kind == MovePlanner::Kind::None) move = planner.planLink(scope);
    if (move.kind == MovePlanner::Kind::None) move = MovePlanner::better(planner.planKnife(), planner.planBomb());
    return move;
}

void BoardPlayer::planGesture(const Board& board, const MovePlanner::Move& move) {
    std::vector<Point> points = AutoPlayer::getWaypoints(board, move);
    // Without waypoints the gesture stays empty, and beforeStep thinks and plans afresh.
    if (points.empty()) return;
    if (move.kind == MovePlanner::Kind::Bomb) {
        gesture_.push_back({Step::Down, points.front(), kBombHoldFrames});
    } else {
        // A three-cell link becomes Down, Move, Move, Up with 4 frames after each of the first
        // three, so the finger lifts 12 frames after it lands.
        for (std::size_t i = 0; i < points.size(); ++i)
            gesture_.push_back({i == 0 ? Step::Down : Step::Move, points[i], kFramesPerCell});
    }
    gesture_.push_back({Step::Up, gesture_.back().at, 0});
}

void BoardPlayer::beforeStep() {
    MainGameScene* screen = l_pScene;
    if (!screen) return;
    Board* board = screen->getBoard();
    // wait_ has two uses: during a gesture it counts down the frames until the next step, and
    // between gestures it counts up the thinking time.
    if (next_ < gesture_.size()) {
        if (--wait_ > 0) return;
        // A board that shuts mid-gesture (the level ends) gets the lift at once.
        if (!board->getTouchEnable() && gesture_[next_].kind != Step::Up) next_ = gesture_.size() - 1;
        const Step& step = gesture_[next_++];
        switch (step.kind) {
            case Step::Down:
                programInput().touchDown(0, step.at);
                break;
            case Step::Move:
                programInput().touchMove(0, step.at);
                break;
            case Step::Up:
                programInput().touchUp(0, step.at);
                break;
        }
        wait_ = step.framesAfter;
        if (next_ == gesture_.size()) {
            // A move counts once its finger lifts, even if the gesture was cut short; one dropped
            // by release does not count.
            ++moves_;
            wait_ = 0;
        }
        return;
    }
    if (!isBoardSettled(screen)) {
        wait_ = 0;
        return;
    }
    // Needs 30 settled calls in a row, as an unsettled one resets the count. The first touch goes
    // out on the call after the planning.
    if (++wait_ < kThinkFrames) return;
    gesture_.clear();
    next_ = 0;
    wait_ = 0;
    planGesture(*board, choose(*screen));
}

void BoardPlayer::release() {
    if (programInput().isTouchDown(0)) programInput().touchCancel(0);
    gesture_.clear();
    next_ = 0;
    wait_ = 0;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 5 values and fraction 0.5 the rank is ceil(2.5) = 3, so index 2; with 4 values it is 2,
    // the lower of the middle two. A rank of 0 takes the smallest.
    std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}
