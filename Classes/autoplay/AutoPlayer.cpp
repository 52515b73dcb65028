/*
 * Turns planned moves into touches, one frame at a time, through a small state machine. Waiting
 * passes to Thinking when the board is ready; a chosen move then goes to Dragging or Holding, and
 * lifting the finger leads back to Waiting. The cells of a move become world points when it
 * starts, and the touches sent to the director follow those points. The clock is shared: it times
 * the thinking first and a bomb's hold later, so each phase sets it to zero on entry.
 */
#include "autoplay/AutoPlayer.h"

#include "autoplay/CasualPlanner.h"
#include "autoplay/IAutoPlayListener.h"
#include "board/Board.h"
#include "board/Item.h"
#include "board/Linker.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "levelplay/MainGameScene.h"
#include "tutorials/HandTutorial.h"
#include "tutorials/TouchBlocker.h"

namespace {
// An item this close to its cell centre has finished falling.
constexpr float kSettledDistance = 0.5f;

// Gives the point `distance` beyond `to` on the line from `from`: from (0, 0) to (40, 0) with 10
// gives (50, 0). Equal points have no direction, so `to` comes back as it is and nothing is
// divided by zero.
Point towards(const Point& from, const Point& to, float distance) {
    Point step = to - from;
    float length = step.length();
    return length > 0 ? to + step * (distance / length) : to;
}
}  // namespace

AutoPlayer::AutoPlayer(MainGameScene* playScreen, PlayerStyle playerStyle, IAutoPlayListener* moveListener)
    : screen(playScreen),
      board(playScreen->getBoard()),
      tutorial(dynamic_cast<HandTutorial*>(playScreen)),
      style(playerStyle),
      listener(moveListener) {}

AutoPlayer::~AutoPlayer() {
    if (touch) touch->release();
}

void AutoPlayer::update(float dt) {
    switch (state) {
        case State::Waiting:
            if (isBoardReady()) {
                state = State::Thinking;
                clock = 0;
                // Drawn once for each wait, not each frame, so the target stays put while the
                // clock runs towards it.
                thinkSeconds = drawThinkSeconds();
            }
            break;
        case State::Thinking: {
            // A board that stirs during the pause sends the bot back, and the thinking starts over
            // once it is ready again.
            if (!isBoardReady()) {
                state = State::Waiting;
                break;
            }
            clock += dt;
            if (clock < thinkSeconds) break;
            MovePlanner::Move chosen = choose();
            if (chosen.kind == MovePlanner::Kind::None) {
                // The clock is left past its target, so the search is tried again on the next
                // frame. Idle time adds up over these frames until a move is found.
                idleSeconds += dt;
                break;
            }
            idleSeconds = 0;
            startMove(chosen);
            break;
        }
        case State::Dragging:
            continueDrag();
            break;
        case State::Holding:
            continueHold(dt);
            break;
    }
}

bool AutoPlayer::isBoardReady() const {
    if (!screen->isUpdateScheduled() || screen->isEnding()) return false;
    // While the tutorial's script runs, the screen holds its clock and the
    // finger reaches the board through the script's filter, when it lets it.
    TouchBlocker* blocker = tutorial ? tutorial->getTouchBlocker() : nullptr;
    if (blocker ? !blocker->isTouchEnabled() : screen->isPaused()) return false;
    if (!board->getTouchEnable() || board->isPeachConflictRunning()) return false;
    // A link still held or being resolved keeps the board busy.
    if (board->getLinker()->getLinkerSize() > 0 || board->getLinker()->getType()) return false;
    for (int row = 0; row < board->getRows(); ++row)
        for (int column = 0; column < board->getColumns(); ++column) {
            Item* item = board->getItem(row, column);
            if (!item) return false;
            // An item that is not available is accepted only under ice; elsewhere it means the
            // board is still at work.
            if (item->getFrozenLevel() == 0 && !item->isAvailable()) return false;
            if (item->getPosition().distance(board->getCellCentre(row, column)) > kSettledDistance) return false;
        }
    return true;
}

float AutoPlayer::drawThinkSeconds() const {
    return style == PlayerStyle::Casual && screen->isTimeMode() ? CasualPlanner::drawThinkSeconds() : kThinkSeconds;
}

MovePlanner::Move AutoPlayer::choose() const {
    MovePlanner::Move chosen = followTutorial();
    if (chosen.kind != MovePlanner::Kind::None) return chosen;
    // A negative time tells the planners that the level has no clock.
    float timeLeft = screen->isTimeMode() ? screen->getPlayTime() : -1;
    if (style == PlayerStyle::Expert) return MovePlanner(*board, timeLeft).plan();
    chosen = CasualPlanner(*board, timeLeft).plan();
    CasualPlanner::slip(chosen);
    return chosen;
}

MovePlanner::Move AutoPlayer::followTutorial() const {
    MovePlanner::Move shown;
    if (!tutorial || tutorial->isPlayedTutorial()) return shown;
    // Steps other than these two leave the path empty, so the kind stays None and the ordinary
    // planners choose.
    if (tutorial->getStep() == 1) {
        for (int column = tutorial->getLineFirstColumn(); column <= tutorial->getLineLastColumn(); ++column)
            shown.path.push_back({tutorial->getLineRow(), column});
    } else if (tutorial->getStep() == 2) {
        for (int i = 0; i < HandTutorial::kPathLength; ++i)
            shown.path.push_back({tutorial->getPathRow(i), tutorial->getPathColumn(i)});
    }
    if (!shown.path.empty()) shown.kind = MovePlanner::Kind::Link;
    return shown;
}

std::vector<Point> AutoPlayer::getWaypoints(const Board& board, const MovePlanner::Move& move) {
    std::vector<Point> points;
    for (std::size_t i = 0; i < move.path.size(); ++i) {
        Point at = board.getWorldPosition(move.path[i].row, move.path[i].column);
        // Each later knife point is pushed past the centre in the direction of travel. On the way
        // back over a cell it therefore falls on the other side of the centre.
        if (move.kind == MovePlanner::Kind::Knife && i > 0)
            at = towards(board.getWorldPosition(move.path[i - 1].row, move.path[i - 1].column), at, kKnifeLead);
        points.push_back(at);
    }
    return points;
}

void AutoPlayer::startMove(const MovePlanner::Move& chosen) {
    move = chosen;
    waypoints = getWaypoints(*board, move);
    // Taken before the press, while the bomb is sure to be in its cell.
    if (move.kind == MovePlanner::Kind::Bomb) heldBomb = board->getItem(move.path[0].row, move.path[0].column);
    if (listener) listener->onMoveWillStart(*board, move);
    press(waypoints.front());
    nextWaypoint = 1;
    framesToNext = kFramesPerCell;
    clock = 0;
    state = move.kind == MovePlanner::Kind::Bomb ? State::Holding : State::Dragging;
}

void AutoPlayer::continueDrag() {
    // With four frames to a cell, a link of three cells is pressed at once, dragged on the 4th and
    // 8th updates and lifted on the 12th. The last cell thus gets its full time too.
    if (--framesToNext > 0) return;
    framesToNext = kFramesPerCell;
    if (nextWaypoint < waypoints.size()) {
        drag(waypoints[nextWaypoint++]);
        return;
    }
    if (move.kind == MovePlanner::Kind::Link && listener) listener->onLinkWillRelease(*board, move);
    lift();
    state = State::Waiting;
}

void AutoPlayer::continueHold(float dt) {
    clock += dt;
    const MovePlanner::Cell& cell = move.path.front();
    // An emptied cell and a newly fallen item both differ from the held bomb. Holding the
    // reference keeps the old address from being reused by a new item.
    bool gone = board->getItem(cell.row, cell.column) != heldBomb.get();
    if (!gone && clock < kBombHoldLimit) return;
    lift();
    heldBomb = nullptr;
    state = State::Waiting;
}

void AutoPlayer::press(const Point& location) {
    // Lifting does not release the touch, so the previous one is let go here, and the last one in
    // the destructor.
    if (touch) touch->release();
    touch = new Touch(0, location);
    Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Began, touch);
}

void AutoPlayer::drag(const Point& location) {
    touch->moveTo(location);
    Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Moved, touch);
}

void AutoPlayer::lift() { Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Ended, touch); }
