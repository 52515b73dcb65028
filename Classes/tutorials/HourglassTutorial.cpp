/*
 * Deals a vertical line of three with a peach on top and an hourglass beside its foot, then
 * teaches one downward drag along it. The cells drawn in fillTypes feed the lit tiles, the touch
 * shapes and the hand's path, so it has to run before them. A release without success replays the
 * hand; the first cut in step 1 marks the lesson as played and starts the closing fade.
 */
#include "tutorials/HourglassTutorial.h"

#include "board/ItemType.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"
#include "tutorials/TouchBlocker.h"

namespace {
constexpr int kLineLength = 3;
}  // namespace

HourglassTutorial* HourglassTutorial::create(int level, const Stage& stage) {
    return initScreen(new HourglassTutorial(), level, stage);
}

bool HourglassTutorial::init(int level, const Stage& stage) {
    if (!Tutorial::init(level, stage)) return false;
    // A level played by moves has no clock to shorten.
    if (isTimeMode()) setPlayTime(stage.getTime() * kStartTimeShare);
    return true;
}

void HourglassTutorial::fillTypes() {
    const ItemType* lineKind = drawPlainFruit(kNoKind);
    // A bottomRow of 1 gives topRow 3 and puts the peach in row 4; with three cells cut below it,
    // it drops to row 1.
    bottomRow = randomBelow(2) + 1;
    topRow = bottomRow + kLineLength - 1;
    column = randomBelow(kColumns - 5) + 3;
    for (int row = bottomRow; row <= topRow; ++row) setInitType(row, column, lineKind);
    // Once the line is cut the peach falls to its bottom cell, beside the hourglass.
    setInitType(topRow + 1, column, &ItemType::PEACH);
    setInitType(bottomRow, column + 1, &ItemType::HOURGLASS);
    // This fills only undecided cells, so the special ones are set first. Leaving out the line's
    // kind keeps the line from growing past three.
    fillBlock(bottomRow - 1, column - 1, topRow + 1, column + 1, lineKind->getID());
    fillBoard();
}

void HourglassTutorial::showTiles() {
    for (int row = bottomRow; row <= topRow; ++row) showTile(row, column);
}

Shape* HourglassTutorial::getBeganShape() const { return getShape(topRow, column); }

Shape* HourglassTutorial::getMovedShape(Shape*) const { return getVerticalShape(topRow, bottomRow, column); }

void HourglassTutorial::onStartGameCallback() {
    step = 1;
    // A drag that strays from the column is ignored until it returns, instead of ending there.
    getTouchBlocker()->setMoveOutEnabled(true);
}

void HourglassTutorial::onPlayTutorial() {
    getHand()->runAction(getHandAction(getCellCentre(topRow, column), getCellCentre(bottomRow, column)));
}

void HourglassTutorial::onItemsReleased() {
    Tutorial::onItemsReleased();
    if (isPlayedTutorial()) return;
    restartHand();
}

void HourglassTutorial::onItemsWillCutted() {
    Tutorial::onItemsWillCutted();
    if (isPlayedTutorial() || step != 1) return;
    theUserData.setPlayedHourglassTutorial(true);
    step = 2;
    onFinishedTutorial();
}
