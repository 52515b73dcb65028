/*
 * Sends smoke from a cut crab-apple to the cells around it and poisons what it finds there on
 * arrival. onCrabAppleCutted launches one moving node per neighbouring cell, and onSmokeArrived is
 * the landing step, which removes the node before looking at the cell.
 */
#include "board/CrabApplePlay.h"

#include "board/Board.h"
#include "board/Fruit.h"
#include "board/IBoardEventListener.h"
#include "engine/action/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resources/ResourceManager.h"

namespace {
constexpr float kSmokeSpeed = 500;
}

CrabApplePlay::CrabApplePlay(Board& board) : board_(board) {}

void CrabApplePlay::onCrabAppleCutted(Fruit* crabApple) {
    int row = crabApple->getRow();
    int column = crabApple->getColumn();
    const int around[][2] = {{row + 1, column - 1}, {row + 1, column}, {row + 1, column + 1}, {row, column - 1},
                             {row, column + 1},     {row - 1, column - 1}, {row - 1, column}, {row - 1, column + 1}};
    Board& board = board_;
    for (const auto& target : around) {
        int r = target[0];
        int c = target[1];
        // At an edge or corner fewer puffs are sent: a corner cell has three neighbours inside a
        // board of at least two rows and columns.
        if (!board_.isInside(r, c)) continue;
        // A plain skeleton node: it travels even when it has nothing to show.
        SkeletonAnimation* smoke = SkeletonAnimation::createWithData(g_pCrabAppleSmokeData);
        if (!smoke) continue;
        smoke->setAnimation(0, "Normal", true);
        smoke->setPosition(crabApple->getPosition());
        board_.addChild(smoke);
        const Point& centre = board_.getCellCentre(r, c);
        // The speed is constant, so a diagonal puff arrives later than a straight one; 100 points
        // take 0.2 seconds.
        float duration = crabApple->getPosition().distance(centre) / kSmokeSpeed;
        // The target is remembered as a cell, not an item, since its content may change during the
        // flight.
        auto* arrive =
            CallFuncN::create([&board, r, c](SceneNode* node) { board.onCrabAppleSmokeMoveCallback(node, r, c); });
        smoke->runAction(Sequence::create(MoveTo::create(duration, centre), arrive));
    }
    board_.listener->onCrabAppleCutted(crabApple);
}

void CrabApplePlay::onSmokeArrived(SceneNode* smoke, int row, int column) {
    smoke->removeFromParentAndCleanup(true);
    // The cell may be empty by now, or hold something that cannot be poisoned; then the smoke has
    // no effect.
    Item* item = board_.getItem(row, column);
    if (item && item->canBePoisoned()) item->onPoisoned();
}
