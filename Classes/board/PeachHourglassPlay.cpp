/*
 * Plays the meeting of a peach and an hourglass as one timed sequence on an effect node.
 * checkPeach passes the side neighbours that lie on the board to the board's own check, and
 * checkNeighbour starts the sequence when a neighbour qualifies and no other meeting runs. The
 * sequence calls the board's two conflict methods rather than phase1 and finish here. Until finish
 * runs, running_ stays set and further hourglasses are ignored.
 */
#include "board/PeachHourglassPlay.h"

#include "board/Board.h"
#include "board/Fruit.h"
#include "board/Hourglass.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "common/GameSound.h"
#include "engine/action/Actions.h"
#include "engine/particles/ParticleSystem.h"

namespace {
constexpr int kZOrder = 10;
constexpr float kWait = 1;
constexpr float kFlight = 1.2f;
constexpr float kFlightEase = 1.1f;
constexpr float kAfter = 0.8f;
}  // namespace

PeachHourglassPlay::PeachHourglassPlay(Board& board) : board_(board) {}

void PeachHourglassPlay::checkPeach(Fruit* peach) {
    int row = peach->getRow();
    int column = peach->getColumn();
    const int sides[][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    for (const auto& side : sides)
        if (board_.isInside(side[0], side[1])) board_.checkPeachConflictItem(peach, board_.cell(side[0], side[1]));
}

void PeachHourglassPlay::checkNeighbour(Fruit* peach, Item* neighbour) {
    if (neighbour && neighbour->isHourglass() && neighbour->isAvailable() && !running_)
        start(peach, static_cast<Hourglass*>(neighbour));
}

void PeachHourglassPlay::start(Fruit* peach, Hourglass* hourglass) {
    board_.screen.setPaused(true);
    hourglass->setPaused(true);
    running_ = true;
    const float half = Board::kCellSize / 2;
    // Midway between the two cell centres: a peach in column 2 and an hourglass in column 3 give
    // 2.5 cells plus half a cell, so x is 3 cells, the edge they share.
    point_ = Point((peach->getColumn() + hourglass->getColumn()) * 0.5f * Board::kCellSize + half,
                   (peach->getRow() + hourglass->getRow()) * 0.5f * Board::kCellSize + half);

    // Without its particles the animation still keeps its time, or the game
    // would stay paused. It must not leave by itself once its particles die.
    SceneNode* effect = nullptr;
    if (ParticleSystem* particles = ParticleSystem::create("particles/power_up.plist")) {
        particles->setAutoRemoveOnFinish(false);
        effect = particles;
    } else {
        effect = SceneNode::create();
    }
    effect->setPosition(point_);
    board_.addChild(effect, kZOrder);
    effect_ = effect;

    Point from = point_;
    board_.convertToWorldSpace(from);
    Point offset = board_.screen.getTimeBarTip() - from;
    // The calls hold both items, which keeps them alive for the 3 s of the sequence (1 + 1.2 +
    // 0.8) even if the board lets go of them.
    RefPtr<Fruit> keepPeach(peach);
    RefPtr<Hourglass> keepHourglass(hourglass);
    Board& board = board_;
    effect->runAction(Sequence::create({
        DelayTime::create(kWait),
        EaseOut::create(MoveBy::create(kFlight, offset), kFlightEase),
        CallFuncN::create([&board, keepPeach, keepHourglass](SceneNode* node) {
            board.peachConflictHourglassPhase1(keepPeach.get(), keepHourglass.get(), node);
        }),
        DelayTime::create(kAfter),
        CallFunc::create([&board, keepPeach, keepHourglass] {
            board.peachConflictHourglassFinish(keepPeach.get(), keepHourglass.get());
        }),
        RemoveSelf::create(),
    }));
    GameSound::playEffect("sounds/increaseTime.mp3");
}

void PeachHourglassPlay::phase1(Fruit* peach, Hourglass* hourglass, SceneNode* particles) {
    board_.listener->onPeachConflictHourglass(peach, hourglass);
    board_.screen.onTimerIncreaseByConflict(nullptr);
    // The node is a plain SceneNode when the particles could not be created, and the cast then
    // gives null.
    if (auto* system = dynamic_cast<ParticleSystem*>(particles)) system->stopSystem();
}

void PeachHourglassPlay::finish() {
    running_ = false;
    // The board still holds the node as its child until RemoveSelf, the sequence's next step,
    // takes it off.
    effect_ = nullptr;
    board_.screen.setPaused(false);
}
