/*
 * Follows one drag of the knife from touch to release. onTouchBegan() lifts the knife out of its
 * cell, onTouchMoved() picks a row or column and slides the knife along it, cutting as it goes,
 * and onTouchEnded() either puts the knife back or clears away what was cut and uses up a move.
 * The state of the drag sits in stroke_; a null knife there means no drag is on, and later moves
 * are ignored.
 */
#include "board/KnifePlay.h"

#include "board/Board.h"
#include "board/Bomb.h"
#include "board/Direction.h"
#include "board/Fruit.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/Knife.h"
#include "common/GameSound.h"
#include "engine/input/Touch.h"
#include "services/EasyTrackerHelper.h"

namespace {
constexpr int kKnifeZOrder = 1;
constexpr float kStartDistance = 10;
// East the knife cuts a cell it is 15 points into, the other ways 35.
constexpr float kEastLead = 20;
constexpr float kCutDepth = 35;
const char* const kCutSound = "sounds/connectItems.mp3";
}  // namespace

KnifePlay::KnifePlay(Board& board) : board_(board), directionGetter_(&Direction::getDirection4) {}

void KnifePlay::setDirectionGetter(DirectionGetter getter) {
    directionGetter_ = getter ? getter : &Direction::getDirection4;
}

bool KnifePlay::onTouchBegan(Knife* knife, Touch* touch) {
    stroke_.lastTouch = touch->getLocation();
    stroke_.knife = knife;
    stroke_.direction = nullptr;
    board_.reorderChild(knife, kKnifeZOrder);
    knife->setPosition(board_.getCellCentre(knife->getRow(), knife->getColumn()));
    knife->onPressed(nullptr);
    // The knife goes into the list before anything it cuts, so one fruit cut in a fresh stroke
    // makes a count of 2.
    stroke_.cutItems.emplace_back(knife);
    board_.cell(knife->getRow(), knife->getColumn()) = nullptr;
    return true;
}

void KnifePlay::onTouchMoved(Touch* touch) {
    if (!board_.getTouchEnable() || !stroke_.knife) return;
    Point location = touch->getLocation();
    Point movement = location - stroke_.lastTouch;
    if (!stroke_.direction) {
        // Short first movements add up until they show a way.
        if (movement.length() < kStartDistance) return;
        chooseLine(movement);
        if (!stroke_.direction) return;
    }
    // Not reached while no direction is chosen, so two moves of 6 points the same way arrive as
    // one of 12, and the knife then covers the whole stretch.
    stroke_.lastTouch = location;
    bool alongRow = stroke_.direction->isHorizontal();
    moveAlong(alongRow, alongRow ? movement.x : movement.y);
}

void KnifePlay::chooseLine(const Point& movement) {
    stroke_.direction = directionGetter_(movement);
    if (!stroke_.direction) return;
    bool horizontal = stroke_.direction->isHorizontal();
    int row = stroke_.knife->getRow();
    int column = stroke_.knife->getColumn();
    int index = horizontal ? column : row;
    int count = horizontal ? board_.getColumns() : board_.getRows();
    auto blocks = [&](int i) {
        Item* item = horizontal ? board_.cell(row, i) : board_.cell(i, column);
        return item && !item->canBeCutted();
    };
    int low = 0;
    for (int i = index - 1; i >= 0; --i) {
        if (blocks(i)) {
            low = i + 1;
            break;
        }
    }
    int high = count - 1;
    for (int i = index + 1; i < count; ++i) {
        if (blocks(i)) {
            high = i - 1;
            break;
        }
    }
    stroke_.lineIndex = index;
    // Limits for the knife's centre, in points. With the knife in column 3 and an uncuttable item
    // in column 5, high is 4 and the maximum is 5 cells, the near edge of the blocked cell; a
    // block in column 1 gives a minimum of 2 cells.
    stroke_.minimum = low * Board::kCellSize;
    stroke_.maximum = high * Board::kCellSize + Board::kCellSize;
    stroke_.soundArmed = true;
}

// A board edge stops the knife silently; an item that cannot be cut sounds once, then not again
// until the knife turns round or a new line is chosen.
void KnifePlay::warnBlocked(bool pushingAnItem) {
    if (!pushingAnItem || !stroke_.soundArmed) return;
    GameSound::playEffect("sounds/CannotCut.mp3");
    stroke_.soundArmed = false;
}

// One line of the knife's travel, across a row or up and down a column.
void KnifePlay::moveAlong(bool alongRow, float delta) {
    if (delta == 0) return;
    const Direction* direction = alongRow ? (delta < 0 ? &Direction::WEST : &Direction::EAST)
                                          : (delta > 0 ? &Direction::NORTH : &Direction::SOUTH);
    if (direction != stroke_.direction) {
        stroke_.direction = direction;
        stroke_.knife->setDirection(direction);
        stroke_.soundArmed = true;
    }
    Knife* knife = stroke_.knife;
    int line = alongRow ? knife->getRow() : knife->getColumn();
    int cells = alongRow ? board_.getColumns() : board_.getRows();
    float extent = alongRow ? board_.getContentSize().width : board_.getContentSize().height;
    // Only a knife moving east reaches ahead of its centre.
    float lead = alongRow ? kEastLead : 0;
    auto place = [knife, alongRow](float at) {
        if (alongRow) {
            knife->setPositionX(at);
        } else {
            knife->setPositionY(at);
        }
    };
    float at = (alongRow ? knife->getPositionX() : knife->getPositionY()) + delta;
    if (at <= stroke_.minimum) {
        warnBlocked(at < stroke_.minimum && at > 0);
        place(stroke_.minimum);
        // The end is exclusive, so -1 takes in cell 0.
        cutLine(alongRow, line, stroke_.lineIndex, -1);
    } else if (at >= stroke_.maximum) {
        warnBlocked(at > stroke_.maximum && at < extent);
        place(stroke_.maximum);
        cutLine(alongRow, line, stroke_.lineIndex, cells);
    } else {
        place(at);
        const float cell = Board::kCellSize;
        int index = static_cast<int>(at / cell);
        if (index == stroke_.lineIndex) return;
        // A fast drag can skip cells; those passed completely are cut without a depth test, which
        // is for the cell the knife is in now.
        cutLine(alongRow, line, stroke_.lineIndex, index);
        Item* item = alongRow ? board_.cell(line, index) : board_.cell(index, line);
        if (!item) return;
        // How far the centre is past the edge it came in by. Were a cell 80 points, going from
        // index 3 to 2 at 205 gives 240 - 205 = 35, just enough; going from 3 to 4 along a row at
        // 335 gives 15 + 20 = 35.
        float depth = index < stroke_.lineIndex ? cell * index + cell - at : at - cell * index + lead;
        // Too shallow a cut leaves lineIndex as it was, so the next move measures the same cell
        // again.
        if (depth < kCutDepth) return;
        cutItem(item);
        stroke_.lineIndex = index;
    }
}

// Cuts the cells strictly between from and to: 3 to 6 takes 4 and 5. The two must differ, since
// equal values would walk downwards away from the target.
void KnifePlay::cutLine(bool alongRow, int line, int from, int to) {
    int step = to > from ? 1 : -1;
    for (int index = from + step; index != to; index += step) {
        int row = alongRow ? line : index;
        int column = alongRow ? index : line;
        if (!board_.isInside(row, column)) return;
        Item* item = board_.cell(row, column);
        if (!item) continue;
        if (!item->canBeCutted()) return;
        bool bomb = item->isBomb();
        cutItem(item);
        // Cutting the bomb has taken the knife off the board, so nothing beyond it may be cut.
        if (bomb) return;
    }
}

void KnifePlay::cutItem(Item* item) {
    if (item->isBomb()) {
        if (stroke_.knife) board_.quickRemoveItem(stroke_.knife);
        board_.onBombCutted(static_cast<Bomb*>(item));
        return;
    }
    int row = item->getRow();
    int column = item->getColumn();
    // Only hidden for now: onTouchEnded() does the removing, and until then the reference in
    // cutItems keeps the item alive outside the grid.
    item->setVisible(false);
    board_.createSpineEffect(row, column, item->getSkeletonData(), "BiCat", 0);
    GameSound::playEffect(kCutSound);
    stroke_.cutItems.emplace_back(item);
    board_.cell(row, column) = nullptr;
    if (auto* fruit = dynamic_cast<Fruit*>(item)) board_.listener->onFruitCutted(fruit);
}

void KnifePlay::onTouchEnded(Touch* touch) {
    if (!stroke_.knife) return;
    // Holds the knife through its removal and the clearing of stroke_ below.
    RefPtr<Knife> knife(stroke_.knife);
    int row = knife->getRow();
    int column = knife->getColumn();
    int count = static_cast<int>(stroke_.cutItems.size());
    // A knife that hit a bomb has left the board: used up, whatever it cut.
    bool used = count >= 2 || !knife->getParent() || board_.cell(row, column);
    if (!used) {
        knife->onReleased();
        knife->setPosition(board_.getCellCentre(row, column));
        board_.cell(row, column) = knife.get();
        board_.listener->onKnifeReleased();
    } else {
        for (RefPtr<Item>& item : stroke_.cutItems) board_.removeItem(item.get());
        board_.listener->onKnifeDidCut();
        int touchedRow = board_.touchRow;
        int touchedColumn = board_.touchColumn;
        board_.getCellPosition(touch, touchedRow, touchedColumn, true);
        board_.onFruitBeCut(touchedRow, touchedColumn, 0, 0);
        // One move for the whole drag, however many items it cut.
        board_.screen.onFinishMoved();
        EasyTrackerHelper::trackEvent("GamePlay", "UseItem", "Knife", count);
    }
    stroke_ = KnifeStroke();
}

void KnifePlay::reset() { stroke_ = KnifeStroke(); }

void KnifePlay::cancel() {
    if (!stroke_.knife) return;
    board_.quickRemoveItem(stroke_.knife);
    // Further moves and the end of this touch now return at once.
    stroke_.knife = nullptr;
}
