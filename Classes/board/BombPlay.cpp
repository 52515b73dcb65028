/*
 * Handles the two ways a bomb goes off. A held bomb counts down by itself; when its time is up,
 * onFinishCountDown hands it to the board, and fire blasts its row and column in one recursive
 * pass, nested bombs first. A cut bomb instead queues timed actions on the board, one per ring,
 * for a fire that explodeRing and fireItem spread. The touched cell and the touch handlers are
 * kept by the board, so they must be current whenever the finger methods run.
 */
#include "board/BombPlay.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Bomb.h"
#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/ScoreRule.h"
#include "common/Action.h"
#include "common/GameSound.h"
#include "common/MySkeletonAnimation.h"
#include "common/RingNode.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "resources/ResourceManager.h"
#include "services/EasyTrackerHelper.h"

namespace {
constexpr int kBlastClears = 7;
// Explosions are drawn above fires, whatever order they are added in.
constexpr int kExplosionZOrder = 3;
constexpr int kFireZOrder = 2;
constexpr float kFirstRingDelay = 0.05f;
constexpr float kRingDelay = 0.1f;
constexpr float kBurnTime = 1.5f;
constexpr float kFiredItemDelay = 1;
constexpr float kCutBombRemovalDelay = 0.1f;
constexpr float kFireRingSpeed = 500;
// Caps the growth time: at 500 points a second, a ring reaching farther than 250 points has to
// grow faster to finish in half a second.
constexpr float kFireRingLongest = 0.5f;
constexpr std::uint8_t kFireRingOpacity = 64;
const Color3B kMagenta(255, 0, 255);
const char* const kBombSound = "sounds/Bomb.mp3";

void fireLater(SceneNode* node) { static_cast<Item*>(node)->onFired(); }
}  // namespace

BombPlay::BombPlay(Board& board) : board_(board) {}

// Pressing sets the bomb's held time to zero; from then on Bomb::update does the counting, so no
// timer is needed here.
bool BombPlay::onTouchBegan(Bomb* bomb) {
    bomb->onPressed(nullptr);
    return true;
}

void BombPlay::onTouchMoved(Touch* touch) {
    int row = 0;
    int column = 0;
    // The bomb stays held while the finger is over the cell it came down on. Leaving that cell
    // releases it, which stops the countdown.
    if (board_.getCellPosition(touch, row, column, true) && row == board_.touchRow && column == board_.touchColumn)
        return;
    if (Item* item = board_.cell(board_.touchRow, board_.touchColumn)) item->onReleased();
    board_.listener->onBombReleased();
}

void BombPlay::onTouchEnded() {
    Item* item = board_.cell(board_.touchRow, board_.touchColumn);
    if (!item) return;
    item->onReleased();
    board_.listener->onBombReleased();
}

// Being held is not stored here but read from the board's current move handler, so replacing the
// handlers also ends the hold.
bool BombPlay::isHeld() const { return board_.isHandling(&Board::onBombTouchMoved); }

void BombPlay::onFinishCountDown(Bomb* bomb) {
    // The finger's later moves and lift belong to a bomb that is gone.
    if (isHeld()) board_.setIdleHandlers();
    board_.listener->onBombWillExplode();
    board_.onBombFired(bomb);
    board_.screen.onFinishMoved();
}

void BombPlay::fire(Bomb* bomb) {
    Chain chain;
    // The snapshot includes the fired bomb itself, which fireInChain takes out at once.
    for (Item* item : board_.itemCells)
        if (item && item->isBomb()) chain.original.insert(item);
    fireInChain(bomb, chain);
}

// Every bomb in the lines joins the chain, those a blast's refill drops too,
// until the chain has had one blast a cell; past that only the bombs that
// were on the board when it began still join, or a board thick with bombs
// would blast and refill without end.
void BombPlay::fireInChain(Bomb* bomb, Chain& chain) {
    ++chain.blasts;
    const int rows = board_.getRows();
    const int columns = board_.getColumns();
    int row = bomb->getRow();
    int column = bomb->getColumn();
    // Erased while the pointer still means this bomb, because the set compares addresses and
    // removal may free the object for reuse. Row and column are copied first, as the lines are
    // walked after the bomb has left the board.
    chain.original.erase(bomb);
    board_.removeItem(bomb);
    // Other bombs in the lines go off first, each with its own refill.
    auto joins = [&chain, rows, columns](Item* item) {
        // With 9 rows and 7 columns, a dropped bomb can join while fewer than 63 blasts have
        // begun. Original bombs join beyond that, but each blast erases its own bomb from the set,
        // so the recursion still ends.
        return item && item->isBomb() && (chain.original.count(item) > 0 || chain.blasts < rows * columns);
    };
    // Each cell is read afresh, since a nested blast and its refill may have changed the rest of
    // the line.
    for (int r = 0; r < rows; ++r)
        if (Item* item = board_.cell(r, column); r != row && joins(item)) fireInChain(static_cast<Bomb*>(item), chain);
    for (int c = 0; c < columns; ++c)
        if (Item* item = board_.cell(row, c); c != column && joins(item)) fireInChain(static_cast<Bomb*>(item), chain);
    // A pooled object may come back in a later refill as a new bomb.
    auto fireOne = [this, &chain](Item* item) {
        chain.original.erase(item);
        board_.onItemIsFiredByBomb(item);
    };
    // The lines now hold what the nested blasts left or dropped, including bombs that could no
    // longer join.
    for (int r = 0; r < rows; ++r)
        if (Item* item = board_.cell(r, column); item && r != row) fireOne(item);
    for (int c = 0; c < columns; ++c)
        if (Item* item = board_.cell(row, c); item && c != column) fireOne(item);
    board_.onFruitBeCut(row, column, kBlastClears, 0);
    board_.createSpineEffect(row, column, "EffectNo", "EffectNo", 0);
    GameSound::playEffect(kBombSound);
}

void BombPlay::onItemIsFiredByBomb(Item* item) {
    // Removal may drop the last reference, yet the item is still asked what it is afterwards.
    RefPtr<Item> keep(item);
    int row = item->getRow();
    int column = item->getColumn();
    board_.createSpineEffect(row, column, "EffectNo", "EffectNo", 0);
    board_.removeItem(item);
    if (!item->isBomb()) board_.screen.addScore(board_.getWorldPosition(row, column), ScoreRule::kBlast, 1);
    if (item->isHourglass()) item->onExploded();
}

void BombPlay::onBombCutted(Bomb* bomb) {
    RefPtr<Bomb> keep(bomb);
    int row = bomb->getRow();
    int column = bomb->getColumn();
    Point position = bomb->getPosition();
    addBlast(position, g_pBombExplosionData, "EffectNo", kExplosionZOrder);
    EasyTrackerHelper::trackEvent("GamePlay", "UseItem", "Bomb", 1);
    GameSound::playEffect(kBombSound);
    Board& board = board_;
    // The lambda holds its own reference, so the bomb lives at least until this removal, 0.1
    // seconds later.
    board_.runAction(Sequence::create(DelayTime::create(kCutBombRemovalDelay),
                                      CallFunc::create([&board, keep] { board.quickRemoveItem(keep.get()); })));
    growFireRing(row, column, position);

    // The farthest edge sets the number of rings. With 9 rows and 7 columns, a bomb at row 2,
    // column 5 gives max(5, 1, 2, 6, 1) = 6: rings start at 0.05, 0.15 and so on up to 0.55
    // seconds, and the closing callback comes at about 2.05. The final 1 keeps one ring even on a
    // single-cell board.
    int lastRing = std::max({column, board_.getColumns() - 1 - column, row, board_.getRows() - 1 - row, 1});
    std::vector<FiniteTimeAction*> burn;
    for (int ring = 1; ring <= lastRing; ++ring) {
        burn.push_back(DelayTime::create(ring == 1 ? kFirstRingDelay : kRingDelay));
        burn.push_back(
            CallFunc::create([&board, row, column, ring] { board.onBombExplodeCallback(row, column, ring); }));
    }
    burn.push_back(DelayTime::create(kBurnTime));
    burn.push_back(CallFunc::create([&board] { board.onBombDidExplosion(); }));
    board_.runAction(Sequence::create(burn));
    board_.listener->onBombCutted(bomb);
}

void BombPlay::growFireRing(int row, int column, const Point& position) {
    RingNode* ring = RingNode::create(35, 50, 3, true);
    if (!ring) return;
    ring->setPosition(position);
    ring->setColor(kMagenta);
    ring->setOpacity(kFireRingOpacity);
    board_.addChild(ring);
    // As far as the cells one step diagonally outside the board's corners.
    const float half = Board::kCellSize / 2;
    const Point& centre = board_.getCellCentre(row, column);
    float left = -half;
    float bottom = -half;
    float right = Board::kCellSize * board_.getColumns() + half;
    float top = Board::kCellSize * board_.getRows() + half;
    float reach = std::max({centre.distance(Point(left, bottom)), centre.distance(Point(right, bottom)),
                            centre.distance(Point(left, top)), centre.distance(Point(right, top))});
    // The lambdas can use a bare pointer because the ring runs this action itself and is removed
    // after the growth.
    auto* grow = FloatTo::create([ring] { return ring->getRadius(); }, [ring](float r) { ring->setRadius(r); },
                                 std::min(reach / kFireRingSpeed, kFireRingLongest), reach);
    ring->runAction(Sequence::create(grow, RemoveSelf::create()));
}

// Walks the edge of a square of cells, so a cell belongs to one ring and the centre to none.
// Around row 2, column 3, ring 1 covers columns 2 to 4 of row 3, columns 2 and 4 of row 2, then
// columns 2 to 4 of row 1.
void BombPlay::explodeRing(int row, int column, int ring) {
    const int rows = board_.getRows();
    int top = row + ring;
    int bottom = row - ring;
    int left = std::max(column - ring, 0);
    int right = std::min(column + ring, board_.getColumns() - 1);
    if (top < rows)
        for (int c = left; c <= right; ++c) fireCell(top, c);
    for (int r = std::min(top - 1, rows - 1); r >= std::max(bottom + 1, 0); --r) {
        // The side columns are not clipped as the rows are, so getItem has to accept a column
        // outside the board.
        fireCell(r, column - ring);
        fireCell(r, column + ring);
    }
    if (bottom >= 0)
        for (int c = left; c <= right; ++c) fireCell(bottom, c);
}

void BombPlay::fireCell(int row, int column) { board_.fireItem(board_.getItem(row, column)); }

void BombPlay::fireItem(Item* item) {
    if (!item) return;
    if (item->isBomb()) {
        // Its own cross explodes with it, without setting anything alight.
        int row = item->getRow();
        int column = item->getColumn();
        // This loop includes the bomb's own cell and the next one skips it, so 9 rows and 7
        // columns show 9 + 6 = 15 explosions.
        for (int r = 0; r < board_.getRows(); ++r)
            addBlast(board_.getCellCentre(r, column), g_pBombExplosionData, "animation", kExplosionZOrder);
        for (int c = 0; c < board_.getColumns(); ++c)
            if (c != column)
                addBlast(board_.getCellCentre(row, c), g_pBombExplosionData, "animation", kExplosionZOrder);
        board_.quickRemoveItem(item);
        return;
    }
    addBlast(item->getPosition(), g_pBombFireData, "Fire", kFireZOrder);
    // The item burns in its cell for a second before onFired. It runs the action itself, which is
    // why fireLater can cast the node back to an Item.
    item->runAction(Sequence::create(DelayTime::create(kFiredItemDelay), CallFuncN::create(&fireLater)));
}

void BombPlay::addBlast(const Point& position, SkeletonData* data, const char* animation, int zOrder) {
    if (!data) return;
    MySkeletonAnimation* blast = MySkeletonAnimation::createWithData(data);
    blast->setAnimation(0, animation, false);
    blast->setPosition(position);
    board_.addChild(blast, zOrder);
}

void BombPlay::cancel() {
    if (!isHeld()) return;
    // Releasing clears the held time, so the countdown cannot finish later. Unlike a lifted
    // finger, this does not tell the listener.
    if (Item* item = board_.getItem(board_.touchRow, board_.touchColumn); item && item->isBomb()) item->onReleased();
}
