/*
 * Keeps a grid of items in step with their nodes on the screen: a cell is updated at once, while
 * an action moves its item there afterwards. A touch picks its handlers from the item it starts
 * on, and the class playing that gesture works on the grid. Once cells are emptied, onFruitBeCut()
 * closes the gaps and drops new items, and the landing of a marked item sets off the report, the
 * peach checks and the search for a link, which may end in a reshuffle. construct() has to run
 * before play(), update() or reset(), as it sizes the grid and creates the linker, the hint and
 * the shuffler.
 */
#include "board/Board.h"

#include <algorithm>
#include <string>

#include "board/Bomb.h"
#include "board/BombPlay.h"
#include "board/CrabApplePlay.h"
#include "board/Fruit.h"
#include "board/HandPlay.h"
#include "board/Hint.h"
#include "board/Hourglass.h"
#include "board/IBoardEventListener.h"
#include "board/KindDraw.h"
#include "board/Knife.h"
#include "board/KnifePlay.h"
#include "board/Linker.h"
#include "board/PeachHourglassPlay.h"
#include "board/PlacementRule.h"
#include "board/Shuffle.h"
#include "board/Stage.h"
#include "common/GameAssert.h"
#include "common/MySkeletonAnimation.h"
#include "engine/action/Actions.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "resources/ResourceManager.h"

Board* g_pBoard = nullptr;

namespace {
// Stands in for a missing play screen listener: every operation does nothing.
IBoardEventListener theNullBoardEventListener;

constexpr float kHalfCell = Board::kCellSize / 2;
// New items start this far above their cell.
constexpr float kDropHeight = 200;
// The first fill bounces and takes 0.5 s, while a refill falls straight in 0.3 s. Closing a gap is
// shorter than both, so the items that slide down are at rest before the refill lands and its mark
// is acted on.
constexpr float kFillFallTime = 0.5f;
constexpr float kRefillFallTime = 0.3f;
constexpr float kCloseGapTime = 0.25f;
// Touches on the grown board count; hand moves skip the band along cell borders.
constexpr float kTouchMargin = 20;
constexpr int kBorderBand = 5;
constexpr int kBorderBandWidth = 10;
constexpr int kPraiseZOrder = 4;
// Differs from kItemTag, so reset() leaves a praise in progress to finish and remove itself.
constexpr int kPraiseTag = 2;
constexpr int kItemTag = 0;
constexpr int kEffectZOrder = 10;
// Points a second. One cell (70) would take 0.14 s and is raised to 0.3 s, three cells (210) take
// 0.42 s, and longer ways are cut to 0.5 s. kShuffleSettle must not be below kShuffleLongest, or
// the end of the shuffle would be reported while items still move.
constexpr float kShuffleSpeed = 500;
constexpr float kShuffleShortest = 0.3f;
constexpr float kShuffleLongest = 0.5f;
constexpr float kShuffleSettle = 0.5f;


// `n` is the score worked out by showPraise(), not always the bare number of items cut. Below 6
// there is no praise, and the caller has to expect null.
const char* praiseFrame(int n) {
    if (n < 6) return nullptr;
    if (n <= 9) return "Nice.png";
    if (n <= 13) return "Good.png";
    if (n <= 17) return "Great.png";
    return "Excellent.png";
}

}  // namespace

// Construction -----------------------------------------------------------

Board::Board(const Stage& stage, IPlayScreen& playScreen)
    : draws(std::make_unique<KindDraw>(stage)),
      listener(&theNullBoardEventListener),
      screen(playScreen),
      handPlay(std::make_unique<HandPlay>(*this)),
      knifePlay(std::make_unique<KnifePlay>(*this)),
      bombPlay(std::make_unique<BombPlay>(*this)),
      peachHourglassPlay(std::make_unique<PeachHourglassPlay>(*this)),
      crabApplePlay(std::make_unique<CrabApplePlay>(*this)) {}

// The new board has no cells yet, and its linker, hinter and shuffler are null until construct().
Board* Board::create(const Stage& stage, IPlayScreen& screen) {
    return createAutoreleased(new Board(stage, screen), [](Board& board) { return board.init(); });
}

// The members are destroyed after this body has run, so an action still pending would call into a
// board whose parts are gone.
Board::~Board() {
    // Falling items and effects call back into the board; stop them first.
    cleanup();
}

// The order matters: the cell centres must exist before the fill, because createItem() reads them.
// The fill can come before the listener is set because an item reports only on landing, after its
// fall has run.
void Board::construct(int columnCount, int rowCount, IBoardEventListener* boardListener,
                      const ItemType*** initialKinds) {
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerTouchOneByOne::createSwallowingFor(this), this);

    rows = rowCount;
    columns = columnCount;
    setContentSize(Size(kCellSize * columns, kCellSize * rows));
    // itemRows points into this vector, and the hint and the shuffler are given itemRows' own
    // storage. Neither vector may be resized later, or those pointers would dangle.
    itemCells.assign(rows * columns, nullptr);
    itemRows.resize(rows);
    cellCentres.resize(rows * columns);
    // Row 0 is the bottom row. The centre of row 0, column 0 is (35, 35), that of row 2, column 3
    // is (245, 175).
    for (int row = 0; row < rows; ++row) {
        itemRows[row] = &itemCells[row * columns];
        for (int column = 0; column < columns; ++column)
            cellCentres[row * columns + column] = Point(kHalfCell + kCellSize * column, kHalfCell + kCellSize * row);
    }
    gapsPerColumn.assign(columns, 0);

    fillFullFruit(initialKinds);

    touchEnabled = true;
    listener = boardListener ? boardListener : &theNullBoardEventListener;
    setIdleHandlers();
    minLinkLength = kDefaultMinLinkLength;

    linker = std::make_unique<Linker>(*this);
    hinter = std::make_unique<Hint>(*this, itemRows.data(), columns, rows);
    shuffler = std::make_unique<Shuffle>(itemRows.data(), columns, rows);
}

void Board::updateFrozenStatusConfig(const Stage& stage) {
    // The stage numbers its cells seven to a row, whatever the board's width.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Row 2, column 3 reads entry 17. Empty cells and entries past the stage's table are
            // passed over, which leaves such an item's ice as it was.
            int index = row * 7 + column;
            if (Item* item = cell(row, column); item && index < Stage::kCellCount)
                item->setFrozen(stage.getFrozenStatus(index));
        }
    }
}

// Start, pause and stop -----------------------------------------------------

void Board::play() {
    // Two gates stand before a touch: the dispatcher must deliver it, and touchEnabled must let it
    // begin. Both are opened here.
    Director::getInstance().getEventDispatcher().resumeEventListenersForTarget(this);
    setTouchEnable(true);
    hinter->play();
}

void Board::setPaused(bool paused) {
    for (Item* item : itemCells)
        if (item) item->setPaused(paused);
    setInteractEnabled(!paused);
}

// Works on the dispatcher and the hint and leaves touchEnabled alone, so a board closed by
// setTouchEnable(false) stays closed after input is enabled again.
void Board::setInteractEnabled(bool enabled) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (enabled) {
        dispatcher.resumeEventListenersForTarget(this);
        hinter->play();
    } else {
        dispatcher.pauseEventListenersForTarget(this);
        hinter->stop();
    }
}

void Board::onEndGame() {
    // Comes first, so that a finger still down finds idle handlers and cannot carry on a gesture.
    // This call does not touch the hand link, so its items are released one by one below, before
    // the linker forgets them.
    cancelTouchEvent();
    for (Item* item : linker->getItemStack()) item->onReleased();
    linker->clear();
    hinter->stop();
    for (Item* item : itemCells)
        if (item) item->onStop();
}

// Refills the existing grid. Its size, the listener and the touch registration stay as construct()
// left them, so construct() is not called again for a new round.
void Board::reset(const ItemType*** initialKinds) {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) removeItem(row, column);
    // Items out of the grid too: hidden cut items, a knife in the hand.
    std::vector<SceneNode*> leftovers;
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked.
    for (SceneNode* child : getChildren())
        if (child->getTag() == kItemTag) leftovers.push_back(child);
    for (SceneNode* child : leftovers) child->removeFromParentAndCleanup(true);
    fillFullFruit(initialKinds);
    // A length given through setMinLinkLength() lasts until here and has to be set again for the
    // next round.
    minLinkLength = kDefaultMinLinkLength;
    linker->stopCutItemAction();
    linker->clear();
    linker->resetCounter();
    hinter->reset();
    draws->clearQueue();
    knifePlay->reset();
    touchEnabled = true;
}

void Board::update(float dt) {
    // The cell is read afresh at every step, so items removed or replaced during another item's
    // update are not visited through a stale pointer.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (Item* item = cell(row, column)) item->update(dt);
    hinter->update(dt);
}

// Items ------------------------------------------------------------------

Item* Board::getItem(int row, int column) const {
    return isInside(row, column) ? itemRows[row][column] : nullptr;
}

// An item owns its cell from the moment it starts to fall, so cells with items still in the air do
// not count as empty.
int Board::GetNumberOfSpaceOnBoard() const {
    return static_cast<int>(std::count(itemCells.begin(), itemCells.end(), nullptr));
}

// Builds the item and gives it its cell and position, but neither adds it to the board nor writes
// it into the grid; the caller does both. `kind` must not be null. Whatever is not an hourglass, a
// bomb or a knife becomes a Fruit, peaches included, which is what the casts to Fruit elsewhere
// rely on.
Item* Board::createItem(int row, int column, const ItemType* kind) {
    Item* item = nullptr;
    if (kind->isHourglass()) {
        Hourglass* hourglass = Hourglass::getHourglass(30, 5);
        hourglass->setEventListener(static_cast<IHourglassEventListener*>(this));
        item = hourglass;
    } else if (kind->isBomb()) {
        Bomb* bomb = Bomb::getBomb();
        bomb->setEventListener(static_cast<IBombEventListener*>(this));
        item = bomb;
    } else if (kind->isKnife()) {
        Knife* knife = Knife::getKnife();
        knife->setEventListener(static_cast<IKnifeEventListener*>(this));
        item = knife;
    } else {
        item = Fruit::getFruit(*kind);
    }
    item->setCell(row, column);
    item->setPosition(getCellCentre(row, column));
    // reset() finds items that have left the grid by this tag.
    item->setTag(kItemTag);
    return item;
}

// The cell must be empty: an item already there would lose its cell yet stay on the board as a
// child. Unlike a refill, the item is available while it still falls.
void Board::addItem(int row, int column, const ItemType* kind) {
    Item* item = createItem(row, column, kind);
    item->setAvailable(true);
    addChild(item);
    cell(row, column) = item;
    dropItem(item, kFillFallTime, true);
}

// The item becomes available on landing, in onItemFinishFalling(). `isLast` marks the one whose
// landing reports the whole refill.
Item* Board::createAndDropItem(int row, int column, bool isLast) {
    Item* item = createItem(row, column, drawPlaceableKind(row, column));
    addChild(item);
    if (isLast) item->setLandingMark(LandingMark::ReportFall);
    cell(row, column) = item;
    dropItem(item, kRefillFallTime, false);
    return item;
}

// The target is taken from the item's own row and column, so setCell() must have been called. Only
// the node travels; the grid already shows the item in place.
void Board::dropItem(Item* item, float duration, bool bounce) {
    const Point& centre = getCellCentre(item->getRow(), item->getColumn());
    item->setPosition(centre + Point(0, kDropHeight));
    ActionInterval* fall = MoveTo::create(duration, centre);
    if (bounce) fall = EaseBounceOut::create(fall);
    item->runAction(Sequence::create(fall, CallFuncN::create([this](SceneNode* node) {
        onItemFinishFalling(static_cast<Item*>(node));
    })));
}

// ReportFall tells the listener first and then checks the peaches, which ends in
// ensureLinkExists() as well. CheckLink does that last step alone and tells nobody about the fall.
void Board::onItemFinishFalling(Item* item) {
    item->setAvailable(true);
    LandingMark mark = item->takeLandingMark();
    if (mark == LandingMark::ReportFall) {
        listener->onItemsDidFall();
        checkConflict();
    } else if (mark == LandingMark::CheckLink) {
        ensureLinkExists();
    }
}

void Board::detachItem(Item* item) {
    // The extra reference is given back by the autorelease pool. Without the pair, leaving the
    // parent could destroy the item while the caller still holds its pointer.
    item->retain();
    item->autorelease();
    int row = item->getRow();
    int column = item->getColumn();
    // Only its own cell: a cut item's cell may hold another item by now.
    if (isInside(row, column) && cell(row, column) == item) cell(row, column) = nullptr;
    item->removeFromParentAndCleanup(true);
}

void Board::removeItem(int row, int column) {
    if (Item* item = getItem(row, column)) detachItem(item);
}

void Board::removeItem(Item* item) {
    if (item) detachItem(item);
}

// The same removal; the name marks an item that leaves without further
// bookkeeping (the knife, a bomb the knife hit, an expired hourglass).
void Board::quickRemoveItem(Item* item) { removeItem(item); }

// Swaps the item in place, with no fall. As no landing will follow to start the checks, they are
// run directly. A cell outside the grid or a null kind changes nothing.
void Board::setItem(int row, int column, const ItemType* kind) {
    if (!isInside(row, column) || !kind) return;
    removeItem(row, column);
    Item* item = createItem(row, column, kind);
    item->setAvailable(true);
    addChild(item);
    cell(row, column) = item;
    checkConflict();
}

void Board::pushItem(const ItemType* kind) { draws->push(kind); }

const ItemType* Board::getNextItem() { return draws->next(); }

// The first draw is made before the loop, hence `tries` starts at 1 and kMaxDraws is the total.
// The limit ends the search when no kind fits, so the result may still break the placement rule.
const ItemType* Board::drawPlaceableKind(int row, int column) {
    const ItemType* kind = getNextItem();
    for (int tries = 1; tries < KindDraw::kMaxDraws && !isPossibleToDropItem(kind, row, column); ++tries) kind = getNextItem();
    return kind;
}

// getItem() gives null beyond the edge, so cells at the border need no special case: they just
// have fewer neighbours to agree with.
bool Board::isPossibleToDropItem(const ItemType* kind, int row, int column) const {
    // Cells fill from the bottom up: the cell above is not looked at.
    const Item* neighbours[] = {getItem(row, column - 1), getItem(row, column + 1), getItem(row - 1, column)};
    for (const Item* neighbour : neighbours) {
        if (neighbour && !mayStandBeside(*kind, *neighbour->getItemType())) return false;
    }
    return true;
}

// A null entry in `initialKinds` is drawn like a cell of a board without a plan. Going row by row
// from the bottom means the left and lower neighbours are in place when a kind is drawn.
void Board::fillFullFruit(const ItemType*** initialKinds) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const ItemType* kind = initialKinds ? initialKinds[row][column] : nullptr;
            addItem(row, column, kind ? kind : drawPlaceableKind(row, column));
        }
    }
    // All items of the fill fall for the same time, so one marked item is enough to report the
    // landing, and it is reported once.
    if (Item* first = getItem(0, 0)) first->setLandingMark(LandingMark::ReportFall);
}

// Closes the gaps of every column, then fills the top from above. With rows 2 and 3 of a seven-row
// column empty, the item of row 4 moves to row 2 and sinks 140 points, and new items go to rows 5
// and 6. `count` must match the number of empty cells: the new item with that number reports the
// fall, so a larger count would leave the refill unreported.
void Board::onFruitBeCut(int /*row*/, int /*column*/, int count, int peaches) {
    for (int column = 0; column < columns; ++column) {
        int gaps = 0;
        for (int row = 0; row < rows; ++row) {
            Item* item = cell(row, column);
            if (!item) {
                ++gaps;
                continue;
            }
            // Needed for more than speed: without a gap below, source and target are the same
            // cell, and the lines that follow would empty it.
            if (gaps == 0) continue;
            cell(row - gaps, column) = item;
            cell(row, column) = nullptr;
            item->setCell(row - gaps, column);
            // A move by, so that it adds up with a fall still running.
            item->runAction(MoveBy::create(kCloseGapTime, Point(0, -kCellSize * gaps)));
        }
        gapsPerColumn[column] = gaps;
    }
    int dropped = 0;
    Item* lastDropped = nullptr;
    // Runs after all columns have closed up, so the placement rule compares each draw with
    // neighbours already in their final cells.
    for (int column = 0; column < columns; ++column)
        for (int row = rows - gapsPerColumn[column]; row < rows; ++row)
            lastDropped = createAndDropItem(row, column, ++dropped == count);
    // A refill nobody is told about (a knife cut, a collapsed item) could
    // still leave a board without a link and nothing to change it.
    if (count == 0 && lastDropped) lastDropped->setLandingMark(LandingMark::CheckLink);
    // The next gesture may start while the refill is still in the air; new items become available
    // one by one as they land.
    touchEnabled = true;
    showPraise(count, peaches);
}

// Peaches multiply the score: 4 items with 2 peaches score 8 and earn "Nice.png", while 4 items
// without a peach earn nothing. A count of 0, as from collapseItem(), shows no praise.
void Board::showPraise(int count, int peaches) {
    const char* frame = praiseFrame(peaches > 0 ? count * peaches : count);
    if (!frame) return;
    Sprite* praise = Sprite::createWithSpriteFrameName(frame);
    if (!praise) return;
    addChild(praise, kPraiseZOrder, kPraiseTag);
    praise->setPosition(getPosition());
    praise->setScale(0.25f);
    praise->setOpacity(0);
    // The fade in and out add up to the one second of the growth beside it, so the praise has
    // vanished when RemoveSelf takes it off the board.
    auto* fade = Sequence::create({FadeIn::create(0.5f), DelayTime::create(0), FadeOut::create(0.5f)});
    praise->runAction(Sequence::create(Spawn::create(ScaleTo::create(1, 2), fade), RemoveSelf::create()));
}

// Takes out one item and refills as after a cut, but with a count of 0: the listener hears of no
// fall, and the last new item only checks that a link exists. Row and column are read before the
// removal. The linker is emptied at the end so that the removed item is not left in it.
void Board::collapseItem(Item* item) {
    if (!item) return;
    RefPtr<Item> keep(item);
    int row = item->getRow();
    int column = item->getColumn();
    linker->pushItem(item);
    removeItem(item);
    onFruitBeCut(row, column, 0, 0);
    linker->clear();
    linker->resetCounter();
}

// -1 takes the place of an id to exclude, so nothing is ruled out here.
const ItemType* Board::getRandomFruit() { return draws->fruit(-1, -1); }

const ItemType* Board::getRandomFruit(int excludedId) { return draws->fruit(excludedId, -1); }

const ItemType* Board::getRandomFruit(int excludedId1, int excludedId2) { return draws->fruit(excludedId1, excludedId2); }

void Board::setItemEnabled(int kindId, bool enabled) { draws->setEnabled(kindId, enabled); }

// 3 is the shortest length the assertion accepts.
void Board::setMinLinkLength(int length) {
    GAME_ASSERT(length > 2, "E789878980", GAME_SOURCE("Board"));
    minLinkLength = length;
}

void Board::setKnifeDirectionGetter(KnifeDirectionGetter getter) { knifePlay->setDirectionGetter(getter); }

// Geometry ---------------------------------------------------------------

bool Board::getCellPosition(Touch* touch, int& row, int& column, bool anywhere) const {
    Point p = convertToNodeSpace(touch->getLocation());
    // Shifting by 5 puts the band around a border at the start of each 70-point step. A touch at x
    // = 68 gives 73 % 70 = 3 and is refused; one at x = 35 gives 40 and passes.
    if (!anywhere && (static_cast<int>(p.x + kBorderBand) % static_cast<int>(kCellSize) < kBorderBandWidth ||
                      static_cast<int>(p.y + kBorderBand) % static_cast<int>(kCellSize) < kBorderBandWidth))
        return false;
    const Size& size = getContentSize();
    // A board of 7 columns is 490 wide and takes x from -20 up to, but not including, 510. On a
    // refusal `row` and `column` keep their old values.
    if (p.x < -kTouchMargin || p.y < -kTouchMargin || p.x >= size.width + kTouchMargin ||
        p.y >= size.height + kTouchMargin)
        return false;
    // Brings touches in the margin back to the outermost cells: on 7 columns x = 500 divides to 7
    // and becomes column 6.
    row = std::clamp(static_cast<int>(p.y / kCellSize), 0, rows - 1);
    column = std::clamp(static_cast<int>(p.x / kCellSize), 0, columns - 1);
    return true;
}

Point Board::getWorldPosition() const { return getPosition() - getAnchorPointInPoints(); }

Point Board::getWorldPosition(Item* item) const { return getWorldPosition() + item->getPosition(); }

Point Board::getWorldPosition(int row, int column) const {
    return getWorldPosition() + Point((column + 0.5f) * kCellSize, (row + 0.5f) * kCellSize);
}

// Counts by the board's own width, unlike the stage's frozen cells: with 8 columns, index 17 is
// row 2, column 1.
Point Board::getWorldPosition(int index) const { return getWorldPosition(index / columns, index % columns); }

void Board::convertToWorldSpace(Point& point) const { point += getWorldPosition(); }

// Effects ----------------------------------------------------------------

void Board::createSpineEffect(int row, int column, const char* stem, const char* animation, float delay) {
    std::string skeletonFile = std::string("spines/") + stem + ".json";
    std::string atlasFile = std::string("spines/") + stem + ".atlas";
    // Blasts come a row and a column at a time: the files are read once.
    SkeletonData* data = SkeletonDataCache::getInstance().get(skeletonFile, atlasFile, 1);
    createSpineEffect(row, column, data, animation, delay);
}

void Board::createSpineEffect(int row, int column, SkeletonData* data, const char* animation, float delay) {
    // Missing data or a cell outside the grid is skipped quietly, so an effect may be asked for
    // past the edge.
    if (!data || !isInside(row, column)) return;
    MySkeletonAnimation* effect = MySkeletonAnimation::createWithData(data);
    effect->setAnimation(0, animation, false);
    // Hidden until the delay has passed; the callback then clears the track and starts the
    // animation again, so it is seen from its first frame.
    effect->setVisible(false);
    effect->setPosition(getCellCentre(row, column));
    addChild(effect, kEffectZOrder);
    // A copy, because the callback runs later, when the caller's character pointer may no longer
    // be valid.
    std::string name = animation;
    effect->runAction(Sequence::create(DelayTime::create(delay), CallFuncN::create([name](SceneNode* node) {
        auto* skeleton = static_cast<MySkeletonAnimation*>(node);
        skeleton->clearTracks();
        skeleton->setAnimation(0, name, false);
        skeleton->setVisible(true);
    })));
}

// Touch dispatch -----------------------------------------------------------

void Board::setIdleHandlers() {
    moveHandler = &Board::onIdleTouch;
    endHandler = &Board::onIdleTouch;
}

// Chooses who plays the gesture. The move and end handlers are set only when the part accepts the
// item, and they stay for the whole touch, whatever cells it crosses later. Fingers other than the
// first are refused.
bool Board::onTouchBegan(Touch* touch, InputEvent* event) {
    if (touch->getID() != 0) return false;
    hinter->stop();
    if (!touchEnabled) return false;
    // Drops the previous gesture's handlers before any early return, so they cannot receive this
    // touch.
    setIdleHandlers();
    if (!getCellPosition(touch, touchRow, touchColumn, true)) return false;
    Item* item = cell(touchRow, touchColumn);
    // The touch is still claimed, with idle handlers: it plays nothing, but its end restarts the
    // hint stopped above. The same holds for an item none of the branches below handles.
    if (!item) return true;
    if (item->isFruit() || item->isPeach()) {
        if (onHandTouchBegan(item, touch, event)) {
            moveHandler = &Board::onHandTouchMoved;
            endHandler = &Board::onHandTouchEnded;
        }
    } else if (item->isKnife()) {
        if (onKnifeTouchBegan(static_cast<Knife*>(item), touch, event)) {
            moveHandler = &Board::onKnifeTouchMoved;
            endHandler = &Board::onKnifeTouchEnded;
        }
    } else if (item->isBomb()) {
        if (onBombTouchBegan(static_cast<Bomb*>(item), touch, event)) {
            moveHandler = &Board::onBombTouchMoved;
            endHandler = &Board::onBombTouchEnded;
        }
    }
    return true;
}

void Board::onTouchMoved(Touch* touch, InputEvent* event) {
    if (touch->getID() == 0) (this->*moveHandler)(touch, event);
}

void Board::onTouchEnded(Touch* touch, InputEvent* event) {
    if (touch->getID() != 0) return;
    (this->*endHandler)(touch, event);
    hinter->play();
}

// A cancelled touch ends its gesture just as a lifted finger does.
void Board::onTouchCancelled(Touch* touch, InputEvent* event) { onTouchEnded(touch, event); }

// Hand links ---------------------------------------------------------------

bool Board::onHandTouchBegan(Item* item, Touch* /*touch*/, InputEvent* /*event*/) {
    return handPlay->onTouchBegan(item);
}

void Board::onHandTouchMoved(Touch* touch, InputEvent* /*event*/) { handPlay->onTouchMoved(touch); }

void Board::onHandTouchEnded(Touch* /*touch*/, InputEvent* /*event*/) { handPlay->onTouchEnded(); }

bool Board::isInTouchStack(Item* item) const { return handPlay->isInLink(item); }

void Board::onItemIsCutByHand(Item* item) { handPlay->cutItem(item); }

void Board::onItemIsCutByKnife(Item* /*item*/) {}

// Knife ------------------------------------------------------------------

bool Board::onKnifeTouchBegan(Knife* knife, Touch* touch, InputEvent* /*event*/) {
    return knifePlay->onTouchBegan(knife, touch);
}

void Board::onKnifeTouchMoved(Touch* touch, InputEvent* /*event*/) { knifePlay->onTouchMoved(touch); }

void Board::onKnifeTouchEnded(Touch* touch, InputEvent* /*event*/) { knifePlay->onTouchEnded(touch); }

void Board::cutHorizontalItems(int row, int from, int to) { knifePlay->cutLine(true, row, from, to); }

// The fixed coordinate comes last here but first in cutHorizontalItems(); all are ints, so a
// mix-up would compile.
void Board::cutVerticalItems(int from, int to, int column) { knifePlay->cutLine(false, column, from, to); }

void Board::cutItem(Item* item, const Direction* /*direction*/) { knifePlay->cutItem(item); }

// Bomb -------------------------------------------------------------------

bool Board::onBombTouchBegan(Bomb* bomb, Touch* /*touch*/, InputEvent* /*event*/) {
    return bombPlay->onTouchBegan(bomb);
}

void Board::onBombTouchMoved(Touch* touch, InputEvent* /*event*/) { bombPlay->onTouchMoved(touch); }

void Board::onBombTouchEnded(Touch* /*touch*/, InputEvent* /*event*/) { bombPlay->onTouchEnded(); }

void Board::onBombFinishCountDown(Bomb* bomb) { bombPlay->onFinishCountDown(bomb); }

void Board::onBombFired(Bomb* bomb) { bombPlay->fire(bomb); }

void Board::onItemIsFiredByBomb(Item* item) { bombPlay->onItemIsFiredByBomb(item); }

void Board::onBombCutted(Bomb* bomb) { bombPlay->onBombCutted(bomb); }

void Board::onBombExplodeCallback(int row, int column, int ring) { bombPlay->explodeRing(row, column, ring); }

void Board::fireItem(Item* item) { bombPlay->fireItem(item); }

void Board::onBombDidExplosion() { listener->onBombDidExplosion(); }

// The dispatcher may still deliver the rest of the running touch. With idle handlers it does
// nothing more than restart the hint when it ends.
void Board::cancelTouchEvent() {
    knifePlay->cancel();
    bombPlay->cancel();
    setIdleHandlers();
}

// Peach, hourglass and crab-apple --------------------------------------------

void Board::checkConflict() {
    // Peaches are dealt with first and the link is looked for last, on the board as these checks
    // leave it.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Item* item = cell(row, column);
            if (item && item->isPeach()) checkConflictWithPeach(static_cast<Fruit*>(item));
        }
    }
    ensureLinkExists();
}

// A knife or a bomb is always a move, also a knife in the hand.
bool Board::hasKnifeOrBomb() const {
    if (knifePlay->getKnife()) return true;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (const Item* item = getItem(row, column); item && (item->isKnife() || item->isBomb())) return true;
    return false;
}

void Board::ensureLinkExists() {
    // A knife or a bomb settles the question before the search for a link is run, so the board is
    // not reshuffled while one is there.
    if (!hasKnifeOrBomb() && !shuffler->isExistLink()) shuffle();
}

// The result is false whether or not the peach met anything; isPeachConflictRunning() tells if a
// meeting is in progress.
bool Board::checkConflictWithPeach(Fruit* peach) {
    peachHourglassPlay->checkPeach(peach);
    return false;
}

bool Board::checkPeachConflictItem(Fruit* peach, Item* neighbour) {
    peachHourglassPlay->checkNeighbour(peach, neighbour);
    return false;
}

bool Board::isPeachConflictRunning() const { return peachHourglassPlay->isRunning(); }

void Board::peachConflictHourglassPhase1(Fruit* peach, Hourglass* hourglass, SceneNode* particles) {
    peachHourglassPlay->phase1(peach, hourglass, particles);
}

void Board::peachConflictHourglassFinish(Fruit* /*peach*/, Hourglass* /*hourglass*/) { peachHourglassPlay->finish(); }

void Board::onCrabAppleCutted(Fruit* crabApple) { crabApplePlay->onCrabAppleCutted(crabApple); }

void Board::onCrabAppleSmokeMoveCallback(SceneNode* node, int row, int column) {
    crabApplePlay->onSmokeArrived(node, row, column);
}

void Board::onHourglassCancelled(Hourglass* /*hourglass*/) {}

void Board::onHourglassExpired(Hourglass* hourglass) { listener->onHourglassExpired(hourglass); }

// Reshuffle and hint ---------------------------------------------------------

bool Board::shuffle() {
    listener->onBoardWillShuffle();
    Item*** arrangement = shuffler->shuffle();
    if (!arrangement) {
        listener->onNoLink();
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Item* item = arrangement[row][column];
            cell(row, column) = item;
            if (!item) continue;
            // Measured from where the item comes to rest: the move adds up
            // with a fall that has not ended yet.
            Point rest = getCellCentre(item->getRow(), item->getColumn());
            const Point& centre = getCellCentre(row, column);
            // Must follow the reading of `rest`, which needs the item's old row and column.
            item->setCell(row, column);
            float duration = rest.distance(centre) / kShuffleSpeed;
            // Tested before the clamp, which would otherwise turn a distance of 0 into a move of
            // 0.3 s that goes nowhere.
            if (duration <= 0) continue;
            duration = std::clamp(duration, kShuffleShortest, kShuffleLongest);
            item->runAction(MoveBy::create(duration, centre - rest));
        }
    }
    // Runs on the board and not on an item, so the report comes once, after the longest slide has
    // had its time.
    runAction(Sequence::create(DelayTime::create(kShuffleSettle),
                               CallFunc::create([this] { listener->onBoardDidShuffle(); })));
    return true;
}

void Board::hint() {
    hinter->stop();
    hinter->hint();
}
