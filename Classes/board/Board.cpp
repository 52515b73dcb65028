#include "board/Board.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/Bomb.h"
#include "board/Direction.h"
#include "board/Fruit.h"
#include "board/Hint.h"
#include "board/Hourglass.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/ItemType.h"
#include "board/Knife.h"
#include "board/Linker.h"
#include "board/PlacementRule.h"
#include "board/Shuffle.h"
#include "board/Stage.h"
#include "common/Action.h"
#include "common/DisorderedDecisionTable.h"
#include "common/GameAssert.h"
#include "common/GameSound.h"
#include "common/MySkeletonAnimation.h"
#include "common/RingNode.h"
#include "engine/action/Actions.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "resources/ResourceManager.h"
#include "services/EasyTrackerHelper.h"

Board* g_pBoard = nullptr;

namespace {
// Stands in for a missing play screen listener: every operation does nothing.
IBoardEventListener theNullBoardEventListener;

constexpr float kHalfCell = Board::kCellSize / 2;
// New items start this far above their cell.
constexpr float kDropHeight = 200;
constexpr float kFillFallTime = 0.5f;
constexpr float kRefillFallTime = 0.3f;
constexpr float kCloseGapTime = 0.25f;
// Touches on the grown board count; hand moves skip the band along cell borders.
constexpr float kTouchMargin = 20;
constexpr int kBorderBand = 5;
constexpr int kBorderBandWidth = 10;
// A draw that keeps meeting cells where it may not go gives up after this.
constexpr int kMaxDraws = 1000;
constexpr int kLastFruitId = 9;
constexpr int kPraiseZOrder = 4;
constexpr int kPraiseTag = 2;
constexpr int kItemTag = 0;
constexpr int kEffectZOrder = 10;
constexpr int kKnifeZOrder = 1;
constexpr float kKnifeStartDistance = 10;
// East the knife cuts a cell it is 15 points into, the other ways 35.
constexpr float kKnifeEastLead = 20;
constexpr float kKnifeCutDepth = 35;
constexpr int kBlastScore = 9;
constexpr int kBlastClears = 7;
constexpr int kExplosionZOrder = 3;
constexpr int kFireZOrder = 2;
constexpr float kFirstRingDelay = 0.05f;
constexpr float kRingDelay = 0.1f;
constexpr float kBurnTime = 1.5f;
constexpr float kFiredItemDelay = 1;
constexpr float kCutBombRemovalDelay = 0.1f;
constexpr float kFireRingSpeed = 500;
constexpr float kFireRingLongest = 0.5f;
constexpr float kShuffleSpeed = 500;
constexpr float kShuffleShortest = 0.3f;
constexpr float kShuffleLongest = 0.5f;
constexpr float kShuffleSettle = 0.5f;
constexpr int kConflictZOrder = 10;
constexpr float kConflictWait = 1;
constexpr float kConflictFlight = 1.2f;
constexpr float kConflictFlightEase = 1.1f;
constexpr float kConflictAfter = 0.8f;
constexpr float kSmokeSpeed = 500;
const Color3B MAGENTA(255, 0, 255);
constexpr std::uint8_t kFireRingOpacity = 64;

const char* const kConnectSound = "sounds/connectItems.mp3";
const char* const kBombSound = "sounds/Bomb.mp3";

const char* praiseFrame(int n) {
    if (n < 6) return nullptr;
    if (n <= 9) return "Nice.png";
    if (n <= 13) return "Good.png";
    if (n <= 17) return "Great.png";
    return "Excellent.png";
}

void fireLater(SceneNode* node) { static_cast<Item*>(node)->onFired(); }
}  // namespace

// Construction -----------------------------------------------------------

Board::Board(const Stage& stage, IPlayScreen& playScreen)
    : drawTable(std::make_unique<DisorderedDecisionTable>()),
      listener(&theNullBoardEventListener),
      screen(playScreen),
      knifeDirectionGetter(&Direction::getDirection4) {
    SceneNode::init();
    drawTable->construct(ItemType::kCount);
    for (int id = 0; id < ItemType::kCount; ++id) {
        int weight = stage.getWeightOfItem(id);
        if (weight != 0) drawTable->addChoice(id, static_cast<float>(weight));
    }
}

Board::~Board() {
    // Falling items and effects call back into the board; stop them first.
    cleanup();
}

void Board::construct(int columnCount, int rowCount, IBoardEventListener* boardListener,
                      const ItemType*** initialKinds) {
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerTouchOneByOne::createSwallowingFor(this), this);

    rows = rowCount;
    columns = columnCount;
    setContentSize(Size(kCellSize * columns, kCellSize * rows));
    itemCells.assign(rows * columns, nullptr);
    itemRows.resize(rows);
    cellCentres.resize(rows * columns);
    for (int row = 0; row < rows; ++row) {
        itemRows[row] = &itemCells[row * columns];
        for (int column = 0; column < columns; ++column)
            cellCentres[row * columns + column] = Point(kHalfCell + kCellSize * column, kHalfCell + kCellSize * row);
    }
    gapsPerColumn.assign(columns, 0);

    fillFullFruit(initialKinds);

    touchEnabled = true;
    conflictRunning = false;
    listener = boardListener ? boardListener : &theNullBoardEventListener;
    setIdleHandlers();
    knifeStroke.knife = nullptr;
    minLinkLength = kDefaultMinLinkLength;

    linker = std::make_unique<Linker>(*this);
    hinter = std::make_unique<Hint>(*this, itemRows.data(), columns, rows);
    shuffler = std::make_unique<Shuffle>(itemRows.data(), columns, rows);
}

void Board::updateFrozenStatusConfig(const Stage& stage) {
    // The stage numbers its cells seven to a row, whatever the board's width.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            int index = row * 7 + column;
            if (Item* item = cell(row, column); item && index < Stage::kCellCount)
                item->setFrozen(stage.frozenStatus[index]);
        }
    }
}

// Start, pause and stop -----------------------------------------------------

void Board::play() {
    Director::getInstance().getEventDispatcher().resumeEventListenersForTarget(this);
    setTouchEnable(true);
    hinter->play();
}

void Board::setPaused(bool paused) {
    for (Item* item : itemCells)
        if (item) item->setPaused(paused);
    setInteractEnabled(!paused);
}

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
    cancelTouchEvent();
    for (Item* item : linker->getItemStack()) item->onReleased();
    linker->clear();
    hinter->stop();
    for (Item* item : itemCells)
        if (item) item->onStop();
}

void Board::reset(const ItemType*** initialKinds) {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) removeItem(row, column);
    // Items out of the grid too: hidden cut items, a knife in the hand.
    std::vector<SceneNode*> leftovers;
    for (SceneNode* child : getChildren())
        if (child->getTag() == kItemTag) leftovers.push_back(child);
    for (SceneNode* child : leftovers) child->removeFromParentAndCleanup(true);
    fillFullFruit(initialKinds);
    minLinkLength = kDefaultMinLinkLength;
    linker->stopCutItemAction();
    linker->clear();
    linker->resetCounter();
    hinter->reset();
    forcedKinds.clear();
    knifeStroke = KnifeStroke();
    touchEnabled = true;
}

void Board::update(float dt) {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (Item* item = cell(row, column)) item->update(dt);
    hinter->update(dt);
}

// Items ------------------------------------------------------------------

Item* Board::getItem(int row, int column) const {
    return isInside(row, column) ? itemRows[row][column] : nullptr;
}

int Board::GetNumberOfSpaceOnBoard() const {
    return static_cast<int>(std::count(itemCells.begin(), itemCells.end(), nullptr));
}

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
    item->setTag(kItemTag);
    return item;
}

void Board::addItem(int row, int column, const ItemType* kind) {
    Item* item = createItem(row, column, kind);
    item->setAvailable(true);
    addChild(item);
    cell(row, column) = item;
    dropItem(item, kFillFallTime, true);
}

Item* Board::createAndDropItem(int row, int column, bool isLast) {
    Item* item = createItem(row, column, drawPlaceableKind(row, column));
    addChild(item);
    if (isLast) item->setLandingMark(LandingMark::ReportFall);
    cell(row, column) = item;
    dropItem(item, kRefillFallTime, false);
    return item;
}

void Board::dropItem(Item* item, float duration, bool bounce) {
    const Point& centre = getCellCentre(item->getRow(), item->getColumn());
    item->setPosition(centre + Point(0, kDropHeight));
    ActionInterval* fall = MoveTo::create(duration, centre);
    if (bounce) fall = EaseBounceOut::create(fall);
    item->runAction(Sequence::create(fall, CallFuncN::create([this](SceneNode* node) {
        onItemFinishFalling(static_cast<Item*>(node));
    })));
}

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

void Board::quickRemoveItem(Item* item) {
    if (item) detachItem(item);
}

void Board::setItem(int row, int column, const ItemType* kind) {
    if (!isInside(row, column) || !kind) return;
    removeItem(row, column);
    Item* item = createItem(row, column, kind);
    item->setAvailable(true);
    addChild(item);
    cell(row, column) = item;
    checkConflict();
}

void Board::pushItem(const ItemType* kind) {
    if (kind) forcedKinds.push_back(kind);
}

const ItemType* Board::getNextItem() {
    if (!forcedKinds.empty()) {
        const ItemType* kind = forcedKinds.front();
        forcedKinds.pop_front();
        return kind;
    }
    int id = drawTable->select();
    // A stage that weighs no kind still gets a playable board.
    return id < 0 ? &ItemType::BANANA : ItemType::getItemType(id);
}

const ItemType* Board::drawPlaceableKind(int row, int column) {
    const ItemType* kind = getNextItem();
    for (int tries = 1; tries < kMaxDraws && !isPossibleToDropItem(kind, row, column); ++tries) kind = getNextItem();
    return kind;
}

bool Board::isPossibleToDropItem(const ItemType* kind, int row, int column) const {
    // Cells fill from the bottom up: the cell above is not looked at.
    const Item* neighbours[] = {getItem(row, column - 1), getItem(row, column + 1), getItem(row - 1, column)};
    for (const Item* neighbour : neighbours) {
        if (neighbour && !mayStandBeside(*kind, *neighbour->getItemType())) return false;
    }
    return true;
}

void Board::fillFullFruit(const ItemType*** initialKinds) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const ItemType* kind = initialKinds ? initialKinds[row][column] : nullptr;
            addItem(row, column, kind ? kind : drawPlaceableKind(row, column));
        }
    }
    if (Item* first = getItem(0, 0)) first->setLandingMark(LandingMark::ReportFall);
}

void Board::onFruitBeCut(int /*row*/, int /*column*/, int count, int peaches) {
    for (int column = 0; column < columns; ++column) {
        int gaps = 0;
        for (int row = 0; row < rows; ++row) {
            Item* item = cell(row, column);
            if (!item) {
                ++gaps;
                continue;
            }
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
    for (int column = 0; column < columns; ++column)
        for (int row = rows - gapsPerColumn[column]; row < rows; ++row)
            lastDropped = createAndDropItem(row, column, ++dropped == count);
    // A refill nobody is told about (a knife cut, a collapsed item) could
    // still leave a board without a link and nothing to change it.
    if (count == 0 && lastDropped) lastDropped->setLandingMark(LandingMark::CheckLink);
    touchEnabled = true;
    showPraise(count, peaches);
}

void Board::showPraise(int count, int peaches) {
    const char* frame = praiseFrame(peaches > 0 ? count * peaches : count);
    if (!frame) return;
    Sprite* praise = Sprite::createWithSpriteFrameName(frame);
    if (!praise) return;
    addChild(praise, kPraiseZOrder, kPraiseTag);
    praise->setPosition(getPosition());
    praise->setScale(0.25f);
    praise->setOpacity(0);
    auto* fade = Sequence::create({FadeIn::create(0.5f), DelayTime::create(0), FadeOut::create(0.5f)});
    praise->runAction(Sequence::create(Spawn::create(ScaleTo::create(1, 2), fade), RemoveSelf::create()));
}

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

const ItemType* Board::drawFruit(int excludedId1, int excludedId2) {
    auto allowed = [&](int id) { return id >= 0 && id <= kLastFruitId && id != excludedId1 && id != excludedId2; };
    for (int tries = 0; tries < kMaxDraws; ++tries) {
        int id = drawTable->select();
        if (allowed(id)) return ItemType::getItemType(id);
    }
    // The table cannot give such a kind: the first fruit allowed stands in.
    int id = 0;
    while (!allowed(id)) ++id;
    return ItemType::getItemType(id);
}

const ItemType* Board::getRandomFruit() { return drawFruit(-1, -1); }

const ItemType* Board::getRandomFruit(int excludedId) { return drawFruit(excludedId, -1); }

const ItemType* Board::getRandomFruit(int excludedId1, int excludedId2) { return drawFruit(excludedId1, excludedId2); }

void Board::setItemEnabled(int kindId, bool enabled) { drawTable->setChoiceEnabled(kindId, enabled); }

void Board::setMinLinkLength(int length) {
    GAME_ASSERT(length > 2, "E789878980", GAME_SOURCE("Board"));
    minLinkLength = length;
}

void Board::setKnifeDirectionGetter(KnifeDirectionGetter getter) {
    knifeDirectionGetter = getter ? getter : &Direction::getDirection4;
}

// Geometry ---------------------------------------------------------------

bool Board::getCellPosition(Touch* touch, int& row, int& column, bool anywhere) const {
    Point p = convertToNodeSpace(touch->getLocation());
    if (!anywhere && (static_cast<int>(p.x + kBorderBand) % static_cast<int>(kCellSize) < kBorderBandWidth ||
                      static_cast<int>(p.y + kBorderBand) % static_cast<int>(kCellSize) < kBorderBandWidth))
        return false;
    const Size& size = getContentSize();
    if (p.x < -kTouchMargin || p.y < -kTouchMargin || p.x >= size.width + kTouchMargin ||
        p.y >= size.height + kTouchMargin)
        return false;
    row = std::clamp(static_cast<int>(p.y / kCellSize), 0, rows - 1);
    column = std::clamp(static_cast<int>(p.x / kCellSize), 0, columns - 1);
    return true;
}

Point Board::getWorldPosition() const { return getPosition() - getAnchorPointInPoints(); }

Point Board::getWorldPosition(Item* item) const { return getWorldPosition() + item->getPosition(); }

Point Board::getWorldPosition(int row, int column) const {
    return getWorldPosition() + Point((column + 0.5f) * kCellSize, (row + 0.5f) * kCellSize);
}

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
    if (!data || !isInside(row, column)) return;
    MySkeletonAnimation* effect = MySkeletonAnimation::createWithData(data);
    effect->setAnimation(0, animation, false);
    effect->setVisible(false);
    effect->setPosition(getCellCentre(row, column));
    addChild(effect, kEffectZOrder);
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

bool Board::onTouchBegan(Touch* touch, InputEvent* event) {
    if (touch->getID() != 0) return false;
    hinter->stop();
    if (!touchEnabled) return false;
    setIdleHandlers();
    if (!getCellPosition(touch, touchRow, touchColumn, true)) return false;
    Item* item = cell(touchRow, touchColumn);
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

void Board::onTouchCancelled(Touch* touch, InputEvent* event) { onTouchEnded(touch, event); }

// Hand links ---------------------------------------------------------------

bool Board::onHandTouchBegan(Item* item, Touch* /*touch*/, InputEvent* /*event*/) {
    if (!linker->isPossiblePushItem(item)) return false;
    item->onPressed(nullptr);
    linker->pushItem(item);
    return true;
}

void Board::onHandTouchMoved(Touch* touch, InputEvent* /*event*/) {
    if (!touchEnabled) return;
    int row = 0;
    int column = 0;
    if (!getCellPosition(touch, row, column, false)) return;
    Item* item = cell(row, column);
    if (linker->getLinkerSize() == 0) {
        if (!item) return;
        linker->pushItem(item);
        item->onPressed(nullptr);
        return;
    }
    if (!item) return;
    Item* last = linker->getLastItem();
    bool touching =
        std::abs(item->getRow() - last->getRow()) <= 1 && std::abs(item->getColumn() - last->getColumn()) <= 1;
    if (!isInTouchStack(item) && linker->isPossiblePushItem(item) && touching) {
        item->onPressed(nullptr);
        linker->pushItem(item);
    } else if (linker->getLinkerSize() >= 2 && item == linker->getItemAtIndex(linker->getLinkerSize() - 2)) {
        last->onReleased();
        linker->popItem();
    }
}

void Board::onHandTouchEnded(Touch* /*touch*/, InputEvent* /*event*/) {
    if (!touchEnabled) return;
    if (linker->getLinkerSize() < minLinkLength) {
        for (Item* item : linker->getItemStack()) item->onReleased();
        linker->resetCounter();
        listener->onItemsReleased();
    } else {
        listener->onItemsWillCutted();
        touchEnabled = false;
        linker->playCutItemAction();
    }
    linker->clear();
}

bool Board::isInTouchStack(Item* item) const {
    for (int i = 0; i < linker->getLinkerSize(); ++i)
        if (linker->getItemAtIndex(i) == item) return true;
    return false;
}

void Board::onItemIsCutByHand(Item* item) {
    GameSound::playEffect("sounds/effect2.ogg");
    if (!item->onBeCuttedByHand()) {
        // A poisoned fruit is cured instead, and stays.
        item->onReleased();
        item->setAvailable(true);
        return;
    }
    int row = item->getRow();
    int column = item->getColumn();
    createSpineEffect(row, column, item->getSkeletonData(), "BiCat", 0);
    Item* neighbours[] = {getItem(row - 1, column), getItem(row, column - 1), getItem(row + 1, column),
                          getItem(row, column + 1)};
    for (Item* neighbour : neighbours)
        if (neighbour) neighbour->frozenBreak();
    removeItem(item);
    int items = linker->getNumberOfItem();
    int peaches = linker->getNumberOfPeach();
    screen.addScore(getWorldPosition(row, column), items + peaches - 2, peaches + 1);
}

void Board::onItemIsCutByKnife(Item* /*item*/) {}

// Knife ------------------------------------------------------------------

bool Board::onKnifeTouchBegan(Knife* knife, Touch* touch, InputEvent* /*event*/) {
    knifeStroke.lastTouch = touch->getLocation();
    knifeStroke.knife = knife;
    knifeStroke.direction = nullptr;
    reorderChild(knife, kKnifeZOrder);
    knife->setPosition(getCellCentre(knife->getRow(), knife->getColumn()));
    knife->onPressed(nullptr);
    knifeStroke.cutItems.emplace_back(knife);
    cell(knife->getRow(), knife->getColumn()) = nullptr;
    return true;
}

void Board::onKnifeTouchMoved(Touch* touch, InputEvent* /*event*/) {
    if (!touchEnabled || !knifeStroke.knife) return;
    Point location = touch->getLocation();
    Point movement = location - knifeStroke.lastTouch;
    if (!knifeStroke.direction) {
        // Short first movements add up until they show a way.
        if (movement.length() < kKnifeStartDistance) return;
        chooseKnifeLine(movement);
        if (!knifeStroke.direction) return;
    }
    knifeStroke.lastTouch = location;
    bool alongRow = knifeStroke.direction->isHorizontal();
    moveKnifeAlong(alongRow, alongRow ? movement.x : movement.y);
}

void Board::chooseKnifeLine(const Point& movement) {
    knifeStroke.direction = knifeDirectionGetter(movement);
    if (!knifeStroke.direction) return;
    bool horizontal = knifeStroke.direction->isHorizontal();
    int row = knifeStroke.knife->getRow();
    int column = knifeStroke.knife->getColumn();
    int index = horizontal ? column : row;
    int count = horizontal ? columns : rows;
    auto blocks = [&](int i) {
        Item* item = horizontal ? cell(row, i) : cell(i, column);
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
    knifeStroke.lineIndex = index;
    knifeStroke.minimum = low * kCellSize;
    knifeStroke.maximum = high * kCellSize + kCellSize;
    knifeStroke.soundArmed = true;
}

void Board::warnKnifeBlocked(bool pushingAnItem) {
    if (!pushingAnItem || !knifeStroke.soundArmed) return;
    GameSound::playEffect("sounds/CannotCut.mp3");
    knifeStroke.soundArmed = false;
}

// One line of the knife's travel, across a row or up and down a column.
void Board::moveKnifeAlong(bool alongRow, float delta) {
    if (delta == 0) return;
    const Direction* direction = alongRow ? (delta < 0 ? &Direction::WEST : &Direction::EAST)
                                          : (delta > 0 ? &Direction::NORTH : &Direction::SOUTH);
    if (direction != knifeStroke.direction) {
        knifeStroke.direction = direction;
        knifeStroke.knife->setDirection(direction);
        knifeStroke.soundArmed = true;
    }
    int line = alongRow ? knifeStroke.knife->getRow() : knifeStroke.knife->getColumn();
    int cells = alongRow ? columns : rows;
    float extent = alongRow ? getContentSize().width : getContentSize().height;
    // Only a knife moving east reaches ahead of its centre.
    float lead = alongRow ? kKnifeEastLead : 0;
    auto place = [this, alongRow](float at) {
        if (alongRow) {
            knifeStroke.knife->setPositionX(at);
        } else {
            knifeStroke.knife->setPositionY(at);
        }
    };
    float at = (alongRow ? knifeStroke.knife->getPositionX() : knifeStroke.knife->getPositionY()) + delta;
    if (at <= knifeStroke.minimum) {
        warnKnifeBlocked(at < knifeStroke.minimum && at > 0);
        place(knifeStroke.minimum);
        cutLineItems(alongRow, line, knifeStroke.lineIndex, -1);
    } else if (at >= knifeStroke.maximum) {
        warnKnifeBlocked(at > knifeStroke.maximum && at < extent);
        place(knifeStroke.maximum);
        cutLineItems(alongRow, line, knifeStroke.lineIndex, cells);
    } else {
        place(at);
        int index = static_cast<int>(at / kCellSize);
        if (index == knifeStroke.lineIndex) return;
        cutLineItems(alongRow, line, knifeStroke.lineIndex, index);
        Item* item = alongRow ? cell(line, index) : cell(index, line);
        if (!item) return;
        float depth =
            index < knifeStroke.lineIndex ? kCellSize * index + kCellSize - at : at - kCellSize * index + lead;
        if (depth < kKnifeCutDepth) return;
        cutItem(item, knifeStroke.direction);
        knifeStroke.lineIndex = index;
    }
}

void Board::cutHorizontalItems(int row, int from, int to) { cutLineItems(true, row, from, to); }

void Board::cutVerticalItems(int from, int to, int column) { cutLineItems(false, column, from, to); }

void Board::cutLineItems(bool alongRow, int line, int from, int to) {
    int step = to > from ? 1 : -1;
    for (int index = from + step; index != to; index += step) {
        int row = alongRow ? line : index;
        int column = alongRow ? index : line;
        if (!isInside(row, column)) return;
        Item* item = cell(row, column);
        if (!item) continue;
        if (!item->canBeCutted()) return;
        bool bomb = item->isBomb();
        cutItem(item, knifeStroke.direction);
        if (bomb) return;
    }
}

void Board::cutItem(Item* item, const Direction* /*direction*/) {
    if (item->isBomb()) {
        if (knifeStroke.knife) quickRemoveItem(knifeStroke.knife);
        onBombCutted(static_cast<Bomb*>(item));
        return;
    }
    int row = item->getRow();
    int column = item->getColumn();
    item->setVisible(false);
    createSpineEffect(row, column, item->getSkeletonData(), "BiCat", 0);
    GameSound::playEffect(kConnectSound);
    knifeStroke.cutItems.emplace_back(item);
    cell(row, column) = nullptr;
    if (auto* fruit = dynamic_cast<Fruit*>(item)) listener->onFruitCutted(fruit);
}

void Board::onKnifeTouchEnded(Touch* touch, InputEvent* /*event*/) {
    if (!knifeStroke.knife) return;
    RefPtr<Knife> knife(knifeStroke.knife);
    int row = knife->getRow();
    int column = knife->getColumn();
    int count = static_cast<int>(knifeStroke.cutItems.size());
    // A knife that hit a bomb has left the board: used up, whatever it cut.
    bool used = count >= 2 || !knife->getParent() || cell(row, column);
    if (!used) {
        knife->onReleased();
        knife->setPosition(getCellCentre(row, column));
        cell(row, column) = knife.get();
        listener->onKnifeReleased();
    } else {
        for (RefPtr<Item>& item : knifeStroke.cutItems) removeItem(item.get());
        listener->onKnifeDidCut();
        int touchedRow = touchRow;
        int touchedColumn = touchColumn;
        getCellPosition(touch, touchedRow, touchedColumn, true);
        onFruitBeCut(touchedRow, touchedColumn, 0, 0);
        screen.onFinishMoved();
        EasyTrackerHelper::trackEvent("GamePlay", "UseItem", "Knife", count);
    }
    knifeStroke = KnifeStroke();
}

// Bomb -------------------------------------------------------------------

bool Board::onBombTouchBegan(Bomb* bomb, Touch* /*touch*/, InputEvent* /*event*/) {
    bomb->onPressed(nullptr);
    return true;
}

void Board::onBombTouchMoved(Touch* touch, InputEvent* /*event*/) {
    int row = 0;
    int column = 0;
    if (getCellPosition(touch, row, column, true) && row == touchRow && column == touchColumn) return;
    if (Item* item = cell(touchRow, touchColumn)) item->onReleased();
    listener->onBombReleased();
}

void Board::onBombTouchEnded(Touch* /*touch*/, InputEvent* /*event*/) {
    Item* item = cell(touchRow, touchColumn);
    if (!item) return;
    item->onReleased();
    listener->onBombReleased();
}

void Board::onBombFinishCountDown(Bomb* bomb) {
    // The finger's later moves and lift belong to a bomb that is gone.
    if (isHandling(&Board::onBombTouchMoved)) setIdleHandlers();
    listener->onBombWillExplode();
    onBombFired(bomb);
    screen.onFinishMoved();
}

void Board::onBombFired(Bomb* bomb) {
    BombChain chain;
    for (Item* item : itemCells)
        if (item && item->isBomb()) chain.original.insert(item);
    fireInChain(bomb, chain);
}

// Every bomb in the lines joins the chain, those a blast's refill drops too,
// until the chain has had one blast a cell; past that only the bombs that
// were on the board when it began still join, or a board thick with bombs
// would blast and refill without end.
void Board::fireInChain(Bomb* bomb, BombChain& chain) {
    ++chain.blasts;
    int row = bomb->getRow();
    int column = bomb->getColumn();
    chain.original.erase(bomb);
    removeItem(bomb);
    // Other bombs in the lines go off first, each with its own refill.
    auto joins = [this, &chain](Item* item) {
        return item && item->isBomb() && (chain.original.count(item) > 0 || chain.blasts < rows * columns);
    };
    for (int r = 0; r < rows; ++r)
        if (Item* item = cell(r, column); r != row && joins(item)) fireInChain(static_cast<Bomb*>(item), chain);
    for (int c = 0; c < columns; ++c)
        if (Item* item = cell(row, c); c != column && joins(item)) fireInChain(static_cast<Bomb*>(item), chain);
    // A pooled object may come back in a later refill as a new bomb.
    auto fire = [this, &chain](Item* item) {
        chain.original.erase(item);
        onItemIsFiredByBomb(item);
    };
    for (int r = 0; r < rows; ++r)
        if (Item* item = cell(r, column); item && r != row) fire(item);
    for (int c = 0; c < columns; ++c)
        if (Item* item = cell(row, c); item && c != column) fire(item);
    onFruitBeCut(row, column, kBlastClears, 0);
    createSpineEffect(row, column, "EffectNo", "EffectNo", 0);
    GameSound::playEffect(kBombSound);
}

void Board::onItemIsFiredByBomb(Item* item) {
    RefPtr<Item> keep(item);
    int row = item->getRow();
    int column = item->getColumn();
    createSpineEffect(row, column, "EffectNo", "EffectNo", 0);
    removeItem(item);
    if (!item->isBomb()) screen.addScore(getWorldPosition(row, column), kBlastScore, 1);
    if (item->isHourglass()) item->onExploded();
}

void Board::onBombCutted(Bomb* bomb) {
    RefPtr<Bomb> keep(bomb);
    int row = bomb->getRow();
    int column = bomb->getColumn();
    Point position = bomb->getPosition();
    addBlast(position, g_pBombExplosionData, "EffectNo", kExplosionZOrder);
    EasyTrackerHelper::trackEvent("GamePlay", "UseItem", "Bomb", 1);
    GameSound::playEffect(kBombSound);
    runAction(Sequence::create(DelayTime::create(kCutBombRemovalDelay),
                               CallFunc::create([this, keep] { quickRemoveItem(keep.get()); })));

    if (RingNode* ring = RingNode::create(35, 50, 3, true)) {
        ring->setPosition(position);
        ring->setColor(MAGENTA);
        ring->setOpacity(kFireRingOpacity);
        addChild(ring);
        // As far as the cells one step diagonally outside the board's corners.
        const Point& centre = getCellCentre(row, column);
        float left = -kHalfCell;
        float bottom = -kHalfCell;
        float right = kCellSize * columns + kHalfCell;
        float top = kCellSize * rows + kHalfCell;
        float reach = std::max({centre.distance(Point(left, bottom)), centre.distance(Point(right, bottom)),
                                centre.distance(Point(left, top)), centre.distance(Point(right, top))});
        auto* grow = FloatTo::create([ring] { return ring->getRadius(); }, [ring](float r) { ring->setRadius(r); },
                                     std::min(reach / kFireRingSpeed, kFireRingLongest), reach);
        ring->runAction(Sequence::create(grow, RemoveSelf::create()));
    }

    int lastRing = std::max({column, columns - 1 - column, row, rows - 1 - row, 1});
    std::vector<FiniteTimeAction*> burn;
    for (int ring = 1; ring <= lastRing; ++ring) {
        burn.push_back(DelayTime::create(ring == 1 ? kFirstRingDelay : kRingDelay));
        burn.push_back(CallFunc::create([this, row, column, ring] { onBombExplodeCallback(row, column, ring); }));
    }
    burn.push_back(DelayTime::create(kBurnTime));
    burn.push_back(CallFunc::create([this] { onBombDidExplosion(); }));
    runAction(Sequence::create(burn));
    listener->onBombCutted(bomb);
}

void Board::onBombExplodeCallback(int row, int column, int ring) {
    int top = row + ring;
    int bottom = row - ring;
    int left = std::max(column - ring, 0);
    int right = std::min(column + ring, columns - 1);
    if (top < rows)
        for (int c = left; c <= right; ++c) fireCell(top, c);
    for (int r = std::min(top - 1, rows - 1); r >= std::max(bottom + 1, 0); --r) {
        fireCell(r, column - ring);
        fireCell(r, column + ring);
    }
    if (bottom >= 0)
        for (int c = left; c <= right; ++c) fireCell(bottom, c);
}

void Board::fireCell(int row, int column) { fireItem(getItem(row, column)); }

void Board::fireItem(Item* item) {
    if (!item) return;
    if (item->isBomb()) {
        // Its own cross explodes with it, without setting anything alight.
        int row = item->getRow();
        int column = item->getColumn();
        for (int r = 0; r < rows; ++r)
            addBlast(getCellCentre(r, column), g_pBombExplosionData, "animation", kExplosionZOrder);
        for (int c = 0; c < columns; ++c)
            if (c != column) addBlast(getCellCentre(row, c), g_pBombExplosionData, "animation", kExplosionZOrder);
        quickRemoveItem(item);
        return;
    }
    addBlast(item->getPosition(), g_pBombFireData, "Fire", kFireZOrder);
    item->runAction(Sequence::create(DelayTime::create(kFiredItemDelay), CallFuncN::create(&fireLater)));
}

void Board::addBlast(const Point& position, SkeletonData* data, const char* animation, int zOrder) {
    if (!data) return;
    MySkeletonAnimation* blast = MySkeletonAnimation::createWithData(data);
    blast->setAnimation(0, animation, false);
    blast->setPosition(position);
    addChild(blast, zOrder);
}

void Board::onBombDidExplosion() { listener->onBombDidExplosion(); }

void Board::cancelTouchEvent() {
    if (knifeStroke.knife) {
        quickRemoveItem(knifeStroke.knife);
        knifeStroke.knife = nullptr;
    }
    if (isHandling(&Board::onBombTouchMoved))
        if (Item* item = getItem(touchRow, touchColumn); item && item->isBomb()) item->onReleased();
    setIdleHandlers();
}

// Peach, hourglass and crab-apple --------------------------------------------

void Board::checkConflict() {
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
    if (knifeStroke.knife) return true;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (const Item* item = getItem(row, column); item && (item->isKnife() || item->isBomb())) return true;
    return false;
}

void Board::ensureLinkExists() {
    if (!hasKnifeOrBomb() && !shuffler->isExistLink()) shuffle();
}

bool Board::checkConflictWithPeach(Fruit* peach) {
    int row = peach->getRow();
    int column = peach->getColumn();
    const int sides[][2] = {{row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
    for (const auto& side : sides)
        if (isInside(side[0], side[1])) checkPeachConflictItem(peach, cell(side[0], side[1]));
    return false;
}

bool Board::checkPeachConflictItem(Fruit* peach, Item* neighbour) {
    if (neighbour && neighbour->isHourglass() && neighbour->isAvailable() && !conflictRunning)
        startPeachConflictHourglass(peach, static_cast<Hourglass*>(neighbour));
    return false;
}

void Board::startPeachConflictHourglass(Fruit* peach, Hourglass* hourglass) {
    screen.setPaused(true);
    hourglass->setPaused(true);
    conflictRunning = true;
    conflictPoint = Point((peach->getColumn() + hourglass->getColumn()) * 0.5f * kCellSize + kHalfCell,
                          (peach->getRow() + hourglass->getRow()) * 0.5f * kCellSize + kHalfCell);

    // Without its particles the animation still keeps its time, or the game
    // would stay paused. It must not leave by itself once its particles die.
    SceneNode* effect = nullptr;
    if (ParticleSystem* particles = ParticleSystem::create("particles/power_up.plist")) {
        particles->setAutoRemoveOnFinish(false);
        effect = particles;
    } else {
        effect = SceneNode::create();
    }
    effect->setPosition(conflictPoint);
    addChild(effect, kConflictZOrder);
    conflictEffect = effect;

    Point from = conflictPoint;
    convertToWorldSpace(from);
    Point offset = screen.getTimeBarTip() - from;
    RefPtr<Fruit> keepPeach(peach);
    RefPtr<Hourglass> keepHourglass(hourglass);
    effect->runAction(Sequence::create({
        DelayTime::create(kConflictWait),
        EaseOut::create(MoveBy::create(kConflictFlight, offset), kConflictFlightEase),
        CallFuncN::create([this, keepPeach, keepHourglass](SceneNode* node) {
            peachConflictHourglassPhase1(keepPeach.get(), keepHourglass.get(), node);
        }),
        DelayTime::create(kConflictAfter),
        CallFunc::create([this, keepPeach, keepHourglass] {
            peachConflictHourglassFinish(keepPeach.get(), keepHourglass.get());
        }),
        RemoveSelf::create(),
    }));
    GameSound::playEffect("sounds/increaseTime.mp3");
}

void Board::peachConflictHourglassPhase1(Fruit* peach, Hourglass* hourglass, SceneNode* particles) {
    listener->onPeachConflictHourglass(peach, hourglass);
    screen.onTimerIncreaseByConflict(nullptr);
    if (auto* system = dynamic_cast<ParticleSystem*>(particles)) system->stopSystem();
}

void Board::peachConflictHourglassFinish(Fruit* /*peach*/, Hourglass* /*hourglass*/) {
    conflictRunning = false;
    conflictEffect = nullptr;
    screen.setPaused(false);
}

void Board::onCrabAppleCutted(Fruit* crabApple) {
    int row = crabApple->getRow();
    int column = crabApple->getColumn();
    const int around[][2] = {{row + 1, column - 1}, {row + 1, column}, {row + 1, column + 1}, {row, column - 1},
                             {row, column + 1},     {row - 1, column - 1}, {row - 1, column}, {row - 1, column + 1}};
    for (const auto& target : around) {
        int r = target[0];
        int c = target[1];
        if (!isInside(r, c)) continue;
        // A plain skeleton node: it travels even when it has nothing to show.
        SkeletonAnimation* smoke = SkeletonAnimation::createWithData(g_pCrabAppleSmokeData);
        if (!smoke) continue;
        smoke->setAnimation(0, "Normal", true);
        smoke->setPosition(crabApple->getPosition());
        addChild(smoke);
        const Point& centre = getCellCentre(r, c);
        float duration = crabApple->getPosition().distance(centre) / kSmokeSpeed;
        auto* arrive = CallFuncN::create([this, r, c](SceneNode* node) { onCrabAppleSmokeMoveCallback(node, r, c); });
        smoke->runAction(Sequence::create(MoveTo::create(duration, centre), arrive));
    }
    listener->onCrabAppleCutted(crabApple);
}

void Board::onCrabAppleSmokeMoveCallback(SceneNode* node, int row, int column) {
    node->removeFromParentAndCleanup(true);
    Item* item = getItem(row, column);
    if (item && item->canBePoisoned()) item->onPoisoned();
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
            item->setCell(row, column);
            float duration = rest.distance(centre) / kShuffleSpeed;
            if (duration <= 0) continue;
            duration = std::clamp(duration, kShuffleShortest, kShuffleLongest);
            item->runAction(MoveBy::create(duration, centre - rest));
        }
    }
    runAction(Sequence::create(DelayTime::create(kShuffleSettle),
                               CallFunc::create([this] { listener->onBoardDidShuffle(); })));
    return true;
}

void Board::hint() {
    hinter->stop();
    hinter->hint();
}
