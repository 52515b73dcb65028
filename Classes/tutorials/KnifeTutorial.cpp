/*
 * Puts a knife near the middle of a random board, lights its row and teaches a swipe along it,
 * with a direction rule that knows only east and west. The cell drawn in fillTypes feeds the
 * tiles, the began shape and the hand's path. A release restarts the hand, while the first cut
 * ends the lesson.
 */
#include "tutorials/KnifeTutorial.h"

#include "board/Board.h"
#include "board/Direction.h"
#include "board/ItemType.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"

KnifeTutorial* KnifeTutorial::create(int level, const Stage& stage) {
    return initScreen(new KnifeTutorial(), level, stage);
}

const Direction* KnifeTutorial::getRowDirection(const Point& movement) {
    // Only the sign of x counts: a steep drag of (-1, 50) goes west, (0, 50) east.
    return movement.x < 0 ? &Direction::WEST : &Direction::EAST;
}

void KnifeTutorial::fillTypes() {
    // The board is filled first and the knife then overwrites one fruit.
    fillBoard();
    knifeRow = drawNearMiddle(kRows);
    knifeColumn = drawNearMiddle(kColumns);
    setInitType(knifeRow, knifeColumn, &ItemType::KNIFE);
}

void KnifeTutorial::showTiles() {
    for (int column = 0; column < kColumns; ++column) showTile(knifeRow, column);
}

Shape* KnifeTutorial::getBeganShape() const { return getShape(knifeRow, knifeColumn); }

// Move-out stays off: leaving the board ends the drag.
Shape* KnifeTutorial::getMovedShape(Shape*) const { return getShape(0, 0, kRows - 1, kColumns - 1); }

void KnifeTutorial::onStartGameCallback() {
    step = 1;
    getBoard()->setKnifeDirectionGetter(&KnifeTutorial::getRowDirection);
}

void KnifeTutorial::onPlayTutorial() {
    getHand()->runAction(getHandAction(getCellCentre(knifeRow, knifeColumn), getCellCentre(knifeRow, kColumns - 1),
                                       getCellCentre(knifeRow, 0)));
}

void KnifeTutorial::onKnifeReleased() {
    Tutorial::onKnifeReleased();
    if (isPlayedTutorial()) return;
    restartHand();
}

void KnifeTutorial::onKnifeDidCut() {
    Tutorial::onKnifeDidCut();
    if (isPlayedTutorial() || step != 1) return;
    theUserData.setPlayedKnifeTutorial(true);
    // The rule is for the lesson only; left in place it would still apply to later knives.
    getBoard()->setKnifeDirectionGetter(nullptr);
    step = 2;
    onFinishedTutorial();
}
