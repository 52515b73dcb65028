/*
 * Runs a scripted lesson on top of a level: it deals a prepared board, darkens all but chosen
 * cells, filters touches and shows a moving hand. getInitTypes lets the subclass fill the table,
 * where null means undecided. onStartGame builds the helpers, then fades the overlay in, turns
 * touches on and calls onPlayTutorial. The subclass reports success through onFinishedTutorial,
 * and after the fade onPlay removes the helpers and gives the level back. Once the tutorial is
 * played, dealing and starting are left to MainGameScene.
 */
#include "tutorials/Tutorial.h"

#include <algorithm>
#include <utility>

#include "board/Board.h"
#include "board/ItemType.h"
#include "board/PlacementRule.h"
#include "common/Action.h"
#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tutorials/RectangleShape.h"
#include "tutorials/TileOverlay.h"
#include "tutorials/TouchBlocker.h"

namespace {
constexpr float kCell = Board::kCellSize;
constexpr float kHalfCell = kCell / 2;
constexpr float kLongestHandMove = 1;
constexpr float kHandPause = 1;
constexpr float kHandFadeOnTouch = 0.5f;
constexpr float kOverlayFade = 1;
const Color3B OVERLAY_COLOR(16, 16, 16);
// Enough draws for any table that holds a kind that fits.
constexpr int kMaxDraws = 64;
}  // namespace

// ---- The fixed board ------------------------------------------------------

const ItemType*** Tutorial::getInitTypes() {
    if (isPlayedTutorial()) return MainGameScene::getInitTypes();
    if (initTypes.empty()) {
        // The row pointers lead into initCells, so it is sized first; resizing it later would
        // leave them dangling.
        initCells.resize(kRows * kColumns);
        initTypes.resize(kRows);
        for (int row = 0; row < kRows; ++row) initTypes[row] = &initCells[row * kColumns];
    }
    // A repeated deal starts from undecided cells, or fillBlock would keep the old kinds.
    std::fill(initCells.begin(), initCells.end(), nullptr);
    fillTypes();
    return initTypes.data();
}

bool Tutorial::hasInitType(int row, int column) const {
    return !initTypes.empty() && row >= 0 && row < kRows && column >= 0 && column < kColumns;
}

const ItemType* Tutorial::getInitType(int row, int column) const {
    return hasInitType(row, column) ? initTypes[row][column] : nullptr;
}

void Tutorial::setInitType(int row, int column, const ItemType* kind) {
    if (hasInitType(row, column)) initTypes[row][column] = kind;
}

// Cells that hold a kind are kept and cells off the board are ignored, so a block may reach over
// the edge. The excluded kind is kept out of this block only.
void Tutorial::fillBlock(int row0, int column0, int row1, int column1, int excludedId) {
    for (int row = row0; row <= row1; ++row)
        for (int column = column0; column <= column1; ++column)
            if (!getInitType(row, column)) setInitType(row, column, drawFruitFor(row, column, excludedId, kNoKind));
}

void Tutorial::fillBoard() { fillBlock(0, 0, kRows - 1, kColumns - 1, kNoKind); }

const ItemType* Tutorial::drawPlainFruit(int excludedId) {
    const ItemType* kind = getBoard()->getRandomFruit(excludedId);
    // Counting starts at 1 for the draw above, so at most 64 are made; the last is returned even
    // if it is no plain fruit.
    for (int tries = 1; tries < kMaxDraws && !kind->isFruit(); ++tries) kind = getBoard()->getRandomFruit(excludedId);
    return kind;
}

const ItemType* Tutorial::drawFruitFor(int row, int column, int excludedId1, int excludedId2) {
    const ItemType* kind = getBoard()->getRandomFruit(excludedId1, excludedId2);
    for (int tries = 1; tries < kMaxDraws && !fitsBeside(kind, row, column); ++tries)
        kind = getBoard()->getRandomFruit(excludedId1, excludedId2);
    return kind;
}

bool Tutorial::fitsBeside(const ItemType* kind, int row, int column) const {
    const int sides[][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    // Undecided and outside neighbours set no limit. A cell is compared with those set before it,
    // so each pair is checked when its later cell is drawn.
    for (const auto& side : sides) {
        const ItemType* other = getInitType(side[0], side[1]);
        if (other && !mayStandBeside(*kind, *other)) return false;
    }
    return true;
}

// For a count of 9, random values of 0, 1 and 2 give 3, 4 and 5.
int Tutorial::drawNearMiddle(int count) { return count / 2 + randomBelow(3) - 1; }

// ---- Overlay, touch areas and the hand -------------------------------------

void Tutorial::showTile(int row, int column) { overlay->setShowOverlay(kRows - 1 - row, column, false); }

Point Tutorial::getCellCentre(int row, int column) const { return getBoard()->getWorldPosition(row, column); }

Shape* Tutorial::getShape(int row, int column) const { return getShape(row, column, row, column); }

Shape* Tutorial::getHorizontalShape(int row, int column0, int column1) const {
    return getShape(row, column0, row, column1);
}

Shape* Tutorial::getVerticalShape(int row0, int row1, int column) const { return getShape(row0, column, row1, column); }

Shape* Tutorial::getShape(int row0, int column0, int row1, int column1) const {
    // Callers may give the ends in drag order, such as top row first. Row 2, columns 3 to 5 gives
    // an area three cells wide and one high, whose corner is half a cell left of and below the
    // centre of (2, 3).
    if (row1 < row0) std::swap(row0, row1);
    if (column1 < column0) std::swap(column0, column1);
    Point corner = getCellCentre(row0, column0) - Point(kHalfCell, kHalfCell);
    return RectangleShape::create(corner.x, corner.y, (column1 - column0 + 1) * kCell, (row1 - row0 + 1) * kCell);
}

Action* Tutorial::getHandAction(const Point& p1, const Point& p2) const { return makeHandAction({p1, p2}); }

Action* Tutorial::getHandAction(const Point& p1, const Point& p2, const Point& p3) const {
    return makeHandAction({p1, p2, p3});
}

Action* Tutorial::getHandAction(const Point& p1, const Point& p2, const Point& p3, const Point& p4) const {
    return makeHandAction({p1, p2, p3, p4});
}

Action* Tutorial::makeHandAction(std::initializer_list<Point> path) const {
    // The path needs at least one point. Each round jumps back to the first point while the hand
    // is faded out, so the jump is not seen.
    const Point* point = path.begin();
    std::vector<FiniteTimeAction*> steps{Place::create(*point), FadeIn::create(kHandFade)};
    for (++point; point != path.end(); ++point) {
        // A leg longer than kHandSpeed is capped at one second, so the hand crosses it faster.
        float duration = std::min(point->distance(point[-1]) / kHandSpeed, kLongestHandMove);
        steps.push_back(MoveTo::create(duration, *point));
    }
    steps.push_back(FadeOut::create(kHandFade));
    steps.push_back(DelayTime::create(kHandPause));
    return RepeatForever::create(Sequence::create(steps));
}

FiniteTimeAction* Tutorial::getOverlayShowAction() const { return FadeTo::create(kOverlayFade, kOverlayOpacity); }

FiniteTimeAction* Tutorial::getOverlayHideAction() const { return FadeOut::create(kOverlayFade); }

void Tutorial::restartHand() {
    // The old endless action has to go first, or it would move the hand alongside the new one.
    // Stopping also ends an unfinished touch fade.
    hand->stopAllActions();
    hand->setOpacity(0);
    onPlayTutorial();
}

// ---- The script's start and end -------------------------------------------

void Tutorial::onStartGame() {
    MainGameScene::onStartGame();
    if (isPlayedTutorial()) return;
    // The clock waits for the script; the board gets touches only through the filter.
    pause();
    Board* board = getBoard();
    board->setInteractEnabled(false);

    overlay = TileOverlay::create(kColumns, kRows, kCell, kCell);
    Point corner = board->getWorldPosition();
    overlay->setOffset(corner.x, corner.y);
    overlay->setContentSize(Director::getInstance().getWinSize());
    overlay->setColor(OVERLAY_COLOR);
    overlay->setOpacity(0);
    addChild(overlay, kOverlayZ);
    showTiles();

    Shape* began = getBeganShape();
    Shape* moved = getMovedShape(began);
    touchBlocker = TouchBlocker::create(
        began, moved, [this](Touch* touch, InputEvent* event) { return onTutorialTouchBegan(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchMoved(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchEnded(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchCancelled(touch, event); });
    // The blocker swallows touches even while off, so a tap during the fade does nothing.
    touchBlocker->setTouchEnabled(false);
    addChild(touchBlocker, 0);

    hand = Sprite::create("hand.png");
    hand->setAnchorPoint(Point(0.45f, 0.88f));
    hand->setOpacity(0);
    addChild(hand, kHandZ);

    // The overlay, blocker and hand exist by now, so a subclass may use them here, as
    // HourglassTutorial does with the blocker.
    onStartGameCallback();

    TouchBlocker* blocker = touchBlocker;
    overlay->runAction(Sequence::create(
        {getOverlayShowAction(), CallFuncBool::create([blocker](bool on) { blocker->setTouchEnabled(on); }, true),
         CallFunc::create([this] { onPlayTutorial(); })}));
}

void Tutorial::onFinishedTutorial() {
    touchBlocker->setTouchEnabled(false);
    // The flag makes handlers such as HourglassTutorial's onItemsReleased return before
    // restartHand, which needs the hand that onPlay removes.
    setPlayedTutorial(true);
    overlay->runAction(Sequence::create(getOverlayHideAction(), CallFunc::create([this] { onPlay(); })));
}

void Tutorial::onPlay() {
    overlay->removeFromParentAndCleanup(true);
    touchBlocker->removeFromParentAndCleanup(true);
    hand->removeFromParentAndCleanup(true);
    overlay = nullptr;
    touchBlocker = nullptr;
    hand = nullptr;
    // A peach meeting an hourglass holds the screen for its animation and
    // lets it go at its end; the script must not let it go earlier.
    if (getBoard()->isPeachConflictRunning()) return;
    resume();
    getBoard()->setInteractEnabled(true);
}

// ---- Touches that pass the filter ------------------------------------------

bool Tutorial::onTutorialTouchBegan(Touch* touch, InputEvent* event) {
    // The demonstration gives way as soon as the player starts; restartHand brings it back.
    hand->stopAllActions();
    hand->runAction(FadeOut::create(kHandFadeOnTouch));
    return getBoard()->onTouchBegan(touch, event);
}

void Tutorial::onTutorialTouchMoved(Touch* touch, InputEvent* event) { getBoard()->onTouchMoved(touch, event); }

// Also reached when the finger leaves the moved shape with move-out off, so the board may get an
// end while the finger is still down.
void Tutorial::onTutorialTouchEnded(Touch* touch, InputEvent* event) { getBoard()->onTouchEnded(touch, event); }

void Tutorial::onTutorialTouchCancelled(Touch* touch, InputEvent* event) {
    getBoard()->onTouchCancelled(touch, event);
}
