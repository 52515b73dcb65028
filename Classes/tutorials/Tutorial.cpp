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
constexpr float CELL = Board::CELL_SIZE;
constexpr float HALF_CELL = CELL / 2;
constexpr float LONGEST_HAND_MOVE = 1;
constexpr float HAND_PAUSE = 1;
constexpr float HAND_FADE_ON_TOUCH = 0.5f;
constexpr float OVERLAY_FADE = 1;
const Color3B OVERLAY_COLOR(16, 16, 16);
// Enough draws for any table that holds a kind that fits.
constexpr int MAX_DRAWS = 64;
}  // namespace

// ---- The fixed board ------------------------------------------------------

const ItemType*** Tutorial::getInitTypes() {
    if (isPlayedTutorial()) return MainGameScene::getInitTypes();
    if (initTypes.empty()) {
        initCells.resize(ROWS * COLUMNS);
        initTypes.resize(ROWS);
        for (int row = 0; row < ROWS; ++row) initTypes[row] = &initCells[row * COLUMNS];
    }
    std::fill(initCells.begin(), initCells.end(), nullptr);
    fillTypes();
    return initTypes.data();
}

bool Tutorial::hasInitType(int row, int column) const {
    return !initTypes.empty() && row >= 0 && row < ROWS && column >= 0 && column < COLUMNS;
}

const ItemType* Tutorial::getInitType(int row, int column) const {
    return hasInitType(row, column) ? initTypes[row][column] : nullptr;
}

void Tutorial::setInitType(int row, int column, const ItemType* kind) {
    if (hasInitType(row, column)) initTypes[row][column] = kind;
}

void Tutorial::fillBlock(int row0, int column0, int row1, int column1, int excludedId) {
    for (int row = row0; row <= row1; ++row)
        for (int column = column0; column <= column1; ++column)
            if (!getInitType(row, column)) setInitType(row, column, drawFruitFor(row, column, excludedId, NO_KIND));
}

void Tutorial::fillBoard() { fillBlock(0, 0, ROWS - 1, COLUMNS - 1, NO_KIND); }

const ItemType* Tutorial::drawPlainFruit(int excludedId) {
    const ItemType* kind = getBoard()->getRandomFruit(excludedId);
    for (int tries = 1; tries < MAX_DRAWS && !kind->isFruit(); ++tries) kind = getBoard()->getRandomFruit(excludedId);
    return kind;
}

const ItemType* Tutorial::drawFruitFor(int row, int column, int excludedId1, int excludedId2) {
    const ItemType* kind = getBoard()->getRandomFruit(excludedId1, excludedId2);
    for (int tries = 1; tries < MAX_DRAWS && !fitsBeside(kind, row, column); ++tries)
        kind = getBoard()->getRandomFruit(excludedId1, excludedId2);
    return kind;
}

bool Tutorial::fitsBeside(const ItemType* kind, int row, int column) const {
    const int sides[][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    for (const auto& side : sides) {
        const ItemType* other = getInitType(side[0], side[1]);
        if (other && !mayStandBeside(*kind, *other)) return false;
    }
    return true;
}

int Tutorial::drawNearMiddle(int count) { return count / 2 + randomBelow(3) - 1; }

// ---- Overlay, touch areas and the hand -------------------------------------

void Tutorial::showTile(int row, int column) { overlay->setShowOverlay(ROWS - 1 - row, column, false); }

Point Tutorial::getCellCentre(int row, int column) const { return getBoard()->getWorldPosition(row, column); }

Shape* Tutorial::getShape(int row, int column) const { return getShape(row, column, row, column); }

Shape* Tutorial::getHorizontalShape(int row, int column0, int column1) const {
    return getShape(row, column0, row, column1);
}

Shape* Tutorial::getVerticalShape(int row0, int row1, int column) const { return getShape(row0, column, row1, column); }

Shape* Tutorial::getShape(int row0, int column0, int row1, int column1) const {
    if (row1 < row0) std::swap(row0, row1);
    if (column1 < column0) std::swap(column0, column1);
    Point corner = getCellCentre(row0, column0) - Point(HALF_CELL, HALF_CELL);
    return RectangleShape::create(corner.x, corner.y, (column1 - column0 + 1) * CELL, (row1 - row0 + 1) * CELL);
}

Action* Tutorial::getHandAction(const Point& p1, const Point& p2) const { return makeHandAction({p1, p2}); }

Action* Tutorial::getHandAction(const Point& p1, const Point& p2, const Point& p3) const {
    return makeHandAction({p1, p2, p3});
}

Action* Tutorial::getHandAction(const Point& p1, const Point& p2, const Point& p3, const Point& p4) const {
    return makeHandAction({p1, p2, p3, p4});
}

Action* Tutorial::makeHandAction(std::initializer_list<Point> path) const {
    const Point* point = path.begin();
    std::vector<FiniteTimeAction*> steps{Place::create(*point), FadeIn::create(HAND_FADE)};
    for (++point; point != path.end(); ++point) {
        float duration = std::min(point->distance(point[-1]) / HAND_SPEED, LONGEST_HAND_MOVE);
        steps.push_back(MoveTo::create(duration, *point));
    }
    steps.push_back(FadeOut::create(HAND_FADE));
    steps.push_back(DelayTime::create(HAND_PAUSE));
    return RepeatForever::create(Sequence::create(steps));
}

FiniteTimeAction* Tutorial::getOverlayShowAction() const { return FadeTo::create(OVERLAY_FADE, OVERLAY_OPACITY); }

FiniteTimeAction* Tutorial::getOverlayHideAction() const { return FadeOut::create(OVERLAY_FADE); }

void Tutorial::restartHand() {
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

    overlay = TileOverlay::create(COLUMNS, ROWS, CELL, CELL);
    Point corner = board->getWorldPosition();
    overlay->setOffset(corner.x, corner.y);
    overlay->setContentSize(Director::getInstance().getWinSize());
    overlay->setColor(OVERLAY_COLOR);
    overlay->setOpacity(0);
    addChild(overlay, OVERLAY_Z);
    showTiles();

    Shape* began = getBeganShape();
    Shape* moved = getMovedShape(began);
    touchBlocker = TouchBlocker::create(
        began, moved, [this](Touch* touch, InputEvent* event) { return onTutorialTouchBegan(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchMoved(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchEnded(touch, event); },
        [this](Touch* touch, InputEvent* event) { onTutorialTouchCancelled(touch, event); });
    touchBlocker->setTouchEnabled(false);
    addChild(touchBlocker, 0);

    hand = Sprite::create("hand.png");
    hand->setAnchorPoint(Point(0.45f, 0.88f));
    hand->setOpacity(0);
    addChild(hand, HAND_Z);

    onStartGameCallback();

    TouchBlocker* blocker = touchBlocker;
    overlay->runAction(Sequence::create(
        {getOverlayShowAction(), CallFuncBool::create([blocker](bool on) { blocker->setTouchEnabled(on); }, true),
         CallFunc::create([this] { onPlayTutorial(); })}));
}

void Tutorial::onFinishedTutorial() {
    touchBlocker->setTouchEnabled(false);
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
    hand->stopAllActions();
    hand->runAction(FadeOut::create(HAND_FADE_ON_TOUCH));
    return getBoard()->onTouchBegan(touch, event);
}

void Tutorial::onTutorialTouchMoved(Touch* touch, InputEvent* event) { getBoard()->onTouchMoved(touch, event); }

void Tutorial::onTutorialTouchEnded(Touch* touch, InputEvent* event) { getBoard()->onTouchEnded(touch, event); }

void Tutorial::onTutorialTouchCancelled(Touch* touch, InputEvent* event) {
    getBoard()->onTouchCancelled(touch, event);
}
