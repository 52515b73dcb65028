/*
 * Runs a lesson in two parts on a prepared board: first a straight line of three fruits, then a
 * bent path of four. The step field drives it: 1 for the line, 2 for the path, 3 when finished.
 * Cutting the line blocks touches and moves to step 2; once the items have fallen, showPath sets
 * up the path's touch areas, and touches return after the overlay has faded in. A release without
 * a cut just restarts the hand.
 */
#include "tutorials/HandTutorial.h"

#include "board/Board.h"
#include "board/ItemType.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"
#include "tutorials/CircleShape.h"
#include "tutorials/CompositeShape.h"
#include "tutorials/TileOverlay.h"
#include "tutorials/TouchBlocker.h"

namespace {
// As long as the path itself, so a shorter chain does not complete the second part.
constexpr int kPathMinLinkLength = HandTutorial::kPathLength;
// The discs that widen the path where it passes diagonally from one cell
// into the next, around the corner the two cells share.
constexpr float kCornerRadius = 25;
constexpr float kHalfCell = Board::kCellSize / 2;
}  // namespace

HandTutorial* HandTutorial::create(int level, const Stage& stage) {
    return initScreen(new HandTutorial(), level, stage);
}

// ---- The fixed board ------------------------------------------------------

void HandTutorial::fillTypes() {
    const ItemType* pathKind = drawPlainFruit(kNoKind);
    int u = randomFraction() < 0.5f ? 0 : 1;
    // The added 1 keeps column c0 - 1 on the board, which guardPath and its unchecked left side
    // rely on.
    int c0 = randomBelow(kColumns - 5) + 1;
    // Diagonally up-right, right, diagonally up-right.
    const Cell path[kPathLength] = {{u, c0}, {u + 1, c0 + 1}, {u + 1, c0 + 2}, {u + 2, c0 + 3}};
    for (int i = 0; i < kPathLength; ++i) {
        pathCells[i] = path[i];
        setInitType(path[i].row, path[i].column, pathKind);
    }
    // This block of three rows and four columns is the smallest that encloses the path.
    fillBlock(u, c0, u + 2, c0 + 3, pathKind->getID());
    guardPath(pathKind);

    // With u = 1 the path's top row is 3 and the line lies in row 5 or higher, so at least row 4
    // separates them.
    const ItemType* lineKind = drawPlainFruit(pathKind->getID());
    // Above the path and clear of it, so the line's cut leaves the path in place.
    lineRow = u + 4 + randomBelow(kRows - u - 5);
    // Starting at column 1 or later leaves room for the left side of the ring.
    lineFirstColumn = randomBelow(kColumns - 4) + 1;
    lineLastColumn = lineFirstColumn + 2;
    for (int column = lineFirstColumn; column <= lineLastColumn; ++column) setInitType(lineRow, column, lineKind);
    ringLine(pathKind, lineKind);
    // Comes last, after the cells that the lesson depends on have been chosen.
    fillBoard();
}

// Gives other fruit to the cells that touch the path's two ends from outside the block, so its
// fruit does not continue there. The two middle cells need no guard: all their neighbours,
// diagonal ones included, lie within the block.
void HandTutorial::guardPath(const ItemType* pathKind) {
    int u = pathCells[0].row;
    int c0 = pathCells[0].column;
    if (u > 0) setOther(u - 1, c0 - 1, pathKind);
    setOther(u, c0 - 1, pathKind);
    setOther(u + 1, c0 - 1, pathKind);
    // With u = 0 the path starts in the bottom row and nothing lies below it.
    if (u > 0) {
        setOther(u - 1, c0, pathKind);
        setOther(u - 1, c0 + 1, pathKind);
    }
    if (c0 + 3 < kColumns - 1) {
        if (u + 2 < kRows - 1) setOther(u + 3, c0 + 4, pathKind);
        setOther(u + 2, c0 + 4, pathKind);
        setOther(u + 1, c0 + 4, pathKind);
    }
    if (u + 2 < kRows - 1) {
        setOther(u + 3, c0 + 3, pathKind);
        setOther(u + 3, c0 + 2, pathKind);
    }
}

// Surrounds the line with other fruit, corners included, so that its chain stays three long. The
// row below needs the gentler setter because it can overlap the path's guard cells: with the line
// in row u + 4, both use row u + 3.
void HandTutorial::ringLine(const ItemType* pathKind, const ItemType* lineKind) {
    int r = lineRow;
    int f = lineFirstColumn;
    int l = lineLastColumn;
    bool roomAbove = r < kRows - 1;
    if (roomAbove) setOther(r + 1, f - 1, lineKind);
    setOther(r, f - 1, lineKind);
    setOtherUnlessHolds(r - 1, f - 1, pathKind, lineKind);
    if (l < kColumns - 1) {
        if (roomAbove) setOther(r + 1, l + 1, lineKind);
        setOther(r, l + 1, lineKind);
        setOtherUnlessHolds(r - 1, l + 1, pathKind, lineKind);
    }
    for (int column = f; column <= l; ++column) {
        if (roomAbove) setOther(r + 1, column, lineKind);
        setOtherUnlessHolds(r - 1, column, pathKind, lineKind);
    }
}

void HandTutorial::setOther(int row, int column, const ItemType* excluded) {
    setInitType(row, column, drawFruitFor(row, column, excluded->getID(), kNoKind));
}

// Leaves a cell that holds the kept kind alone. Other cells are redrawn with both kinds excluded,
// so ringing the line cannot put the path's fruit back beside the path.
void HandTutorial::setOtherUnlessHolds(int row, int column, const ItemType* kept, const ItemType* excluded) {
    if (getInitType(row, column) == kept) return;
    setInitType(row, column, drawFruitFor(row, column, kept->getID(), excluded->getID()));
}

// ---- The script -----------------------------------------------------------

void HandTutorial::showTiles() {
    for (int column = lineFirstColumn; column <= lineLastColumn; ++column) showTile(lineRow, column);
}

// The touch must begin on the line's first cell, though it may then move over the whole line.
Shape* HandTutorial::getBeganShape() const { return getShape(lineRow, lineFirstColumn); }

Shape* HandTutorial::getMovedShape(Shape*) const {
    return getHorizontalShape(lineRow, lineFirstColumn, lineLastColumn);
}

void HandTutorial::onStartGameCallback() {
    step = 1;
    // A finger wandering off the line keeps its chain.
    getTouchBlocker()->setMoveOutEnabled(true);
}

// Picks the hand's route by step, which lets restartHand and onPlayTutorial2 share it; after step
// 2 nothing plays.
void HandTutorial::onPlayTutorial() {
    if (step == 1) {
        Point first = getCellCentre(lineRow, lineFirstColumn);
        Point last = getCellCentre(lineRow, lineLastColumn);
        getHand()->runAction(getHandAction(first, last));
    } else if (step == 2) {
        getHand()->runAction(getHandAction(pathCentre(0), pathCentre(1), pathCentre(2), pathCentre(3)));
    }
}

Point HandTutorial::pathCentre(int i) const { return getCellCentre(pathCells[i].row, pathCells[i].column); }

void HandTutorial::onPlayTutorial2() {
    // Undoes the block set when the line was cut.
    getTouchBlocker()->setTouchEnabled(true);
    onPlayTutorial();
}

void HandTutorial::onItemsReleased() {
    Tutorial::onItemsReleased();
    if (isPlayedTutorial()) return;
    restartHand();
}

void HandTutorial::onItemsWillCutted() {
    Tutorial::onItemsWillCutted();
    if (isPlayedTutorial()) return;
    if (step == 1) {
        // Touches stay off while the items fall and the path fades in.
        getTouchBlocker()->setTouchEnabled(false);
        getOverlay()->runAction(getOverlayHideAction());
        getBoard()->setMinLinkLength(kPathMinLinkLength);
        // Set before the items fall, because onItemsDidFall acts only in step 2.
        step = 2;
    } else if (step == 2) {
        theUserData.setPlayedHandTutorial(true);
        // The path had raised this limit; normal play needs the default back.
        getBoard()->setMinLinkLength(Board::kDefaultMinLinkLength);
        step = 3;
        onFinishedTutorial();
    }
}

void HandTutorial::onItemsDidFall() {
    Tutorial::onItemsDidFall();
    if (isPlayedTutorial() || step != 2) return;
    // Waits for the fall, so the path is presented on a settled board.
    showPath();
}

void HandTutorial::showPath() {
    TileOverlay* overlay = getOverlay();
    overlay->showAllOverlays();
    Shape* squares[kPathLength];
    for (int i = 0; i < kPathLength; ++i) {
        showTile(pathCells[i].row, pathCells[i].column);
        squares[i] = getShape(pathCells[i].row, pathCells[i].column);
    }
    // The bends lie at the bottom-left corners of the second and fourth cells.
    Point corner(kHalfCell, kHalfCell);
    // Diagonal cells meet only in a point, so a finger crossing slightly beside it would leave
    // both squares. The disc covers that gap; the second and third cells share a side and need
    // none.
    Shape* firstBend = CircleShape::create(pathCentre(1) - corner, kCornerRadius);
    Shape* secondBend = CircleShape::create(pathCentre(3) - corner, kCornerRadius);
    TouchBlocker* blocker = getTouchBlocker();
    // Only the first cell may start the chain, so the path is drawn from its lower left end.
    blocker->setBeganShape(squares[0]);
    blocker->setMovedShape(CompositeShape::create(squares[0], squares[1], firstBend, squares[2], secondBend, squares[3],
                                                  static_cast<Shape*>(nullptr)));
    // The line's fade-out may still be running; the path's fade-in takes over.
    overlay->stopAllActions();
    // The callback comes after the fade in the sequence, so touches and the hand start only when
    // the path is visible.
    overlay->runAction(Sequence::create(getOverlayShowAction(), CallFunc::create([this] { onPlayTutorial2(); })));
}
