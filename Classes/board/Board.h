#pragma once

#include <memory>
#include <vector>

#include "board/IBombEventListener.h"
#include "board/IHourglassEventListener.h"
#include "board/IItemEventListener.h"
#include "board/IKnifeEventListener.h"
#include "board/KnifePlay.h"
#include "engine/scene/SceneNode.h"

class Bomb;
class BombPlay;
class CrabApplePlay;
class Direction;
class Fruit;
class HandPlay;
class Hint;
class Hourglass;
class IBoardEventListener;
class IPlayScreen;
class InputEvent;
class Item;
class ItemType;
class KindDraw;
class Knife;
class Linker;
class PeachHourglassPlay;
class Shuffle;
class SkeletonData;
class Stage;
class Touch;

// The playing grid: the items in their cells, their weighted draws and
// falls, the touch dispatch, the ice, the reshuffle and the hint. Hand
// links, the knife, the bomb and the peach's meeting with an hourglass are
// played by classes of their own, which work on the board's grid; the
// board's operations of the same names hand over to them. It tells the play
// screen what happened through its IBoardEventListener and asks it for the
// rest through IPlayScreen.
class Board : public SceneNode,
              public IItemEventListener,
              public IKnifeEventListener,
              public IBombEventListener,
              public IHourglassEventListener {
public:
    static constexpr float kCellSize = 70;
    static constexpr int kDefaultMinLinkLength = 3;

    using KnifeDirectionGetter = KnifePlay::DirectionGetter;

    // Autoreleased, like every node; the play screen keeps it as a child.
    static Board* create(const Stage& stage, IPlayScreen& screen);
    ~Board() override;

    // Sizes and fills the grid; `initialKinds` (by [row][column]) fixes the
    // first board, null draws every cell.
    void construct(int columns, int rows, IBoardEventListener* listener, const ItemType*** initialKinds);
    void updateFrozenStatusConfig(const Stage& stage);

    void play();
    void setPaused(bool paused);
    void setInteractEnabled(bool enabled);
    void onEndGame();
    void reset(const ItemType*** initialKinds);

    void update(float dt) override;

    virtual bool getTouchEnable() const { return touchEnabled; }
    virtual void setTouchEnable(bool enabled) { touchEnabled = enabled; }
    virtual bool onTouchBegan(Touch* touch, InputEvent* event);
    virtual void onTouchMoved(Touch* touch, InputEvent* event);
    virtual void onTouchEnded(Touch* touch, InputEvent* event);
    virtual void onTouchCancelled(Touch* touch, InputEvent* event);

    void onItemIsCutByHand(Item* item) override;
    void onItemIsCutByKnife(Item* item) override;
    void onItemIsFiredByBomb(Item* item) override;
    void onBombFinishCountDown(Bomb* bomb) override;
    virtual void onBombFired(Bomb* bomb);
    void onHourglassCancelled(Hourglass* hourglass) override;
    void onHourglassExpired(Hourglass* hourglass) override;

    // Grid
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    // Null for an empty cell or a cell outside the grid.
    Item* getItem(int row, int column) const;
    const Point& getCellCentre(int row, int column) const { return cellCentres[row * columns + column]; }
    int GetNumberOfSpaceOnBoard() const;

    // Items
    Item* createItem(int row, int column, const ItemType* kind);
    void addItem(int row, int column, const ItemType* kind);
    Item* createAndDropItem(int row, int column, bool isLast);
    void removeItem(int row, int column);
    void removeItem(Item* item);
    void quickRemoveItem(Item* item);
    void setItem(int row, int column, const ItemType* kind);
    void pushItem(const ItemType* kind);
    const ItemType* getNextItem();
    bool isPossibleToDropItem(const ItemType* kind, int row, int column) const;
    void onFruitBeCut(int row, int column, int count, int peaches);
    void collapseItem(Item* item);
    const ItemType* getRandomFruit();
    const ItemType* getRandomFruit(int excludedId);
    const ItemType* getRandomFruit(int excludedId1, int excludedId2);
    void setItemEnabled(int kindId, bool enabled);
    void setMinLinkLength(int length);
    int getMinLinkLength() const { return minLinkLength; }
    // Null restores the nearest of the four main directions.
    void setKnifeDirectionGetter(KnifeDirectionGetter getter);

    // Geometry
    bool getCellPosition(Touch* touch, int& row, int& column, bool anywhere) const;
    // The board's lower-left corner in its parent's space, and points on it.
    Point getWorldPosition() const;
    Point getWorldPosition(Item* item) const;
    Point getWorldPosition(int row, int column) const;
    Point getWorldPosition(int index) const;
    using SceneNode::convertToWorldSpace;
    void convertToWorldSpace(Point& point) const;

    // One-shot skeleton effects at a cell centre.
    void createSpineEffect(int row, int column, const char* stem, const char* animation, float delay);
    void createSpineEffect(int row, int column, SkeletonData* data, const char* animation, float delay);

    // Hand links
    bool onHandTouchBegan(Item* item, Touch* touch, InputEvent* event);
    void onHandTouchMoved(Touch* touch, InputEvent* event);
    void onHandTouchEnded(Touch* touch, InputEvent* event);
    bool isInTouchStack(Item* item) const;
    Linker* getLinker() const { return linker.get(); }
    IPlayScreen& getScreen() const { return screen; }

    // Knife
    bool onKnifeTouchBegan(Knife* knife, Touch* touch, InputEvent* event);
    void onKnifeTouchMoved(Touch* touch, InputEvent* event);
    void onKnifeTouchEnded(Touch* touch, InputEvent* event);
    void cutHorizontalItems(int row, int from, int to);
    void cutVerticalItems(int from, int to, int column);
    void cutItem(Item* item, const Direction* direction);

    // Bomb
    bool onBombTouchBegan(Bomb* bomb, Touch* touch, InputEvent* event);
    void onBombTouchMoved(Touch* touch, InputEvent* event);
    void onBombTouchEnded(Touch* touch, InputEvent* event);
    void onBombCutted(Bomb* bomb);
    void onBombExplodeCallback(int row, int column, int ring);
    void fireItem(Item* item);
    void onBombDidExplosion();
    void cancelTouchEvent();

    // Peach, hourglass and crab-apple
    void checkConflict();
    // Reshuffles (or reports no link) when nothing on the board can be played.
    void ensureLinkExists();
    bool checkConflictWithPeach(Fruit* peach);
    bool checkPeachConflictItem(Fruit* peach, Item* neighbour);
    bool isPeachConflictRunning() const;
    void onCrabAppleCutted(Fruit* crabApple);

    // Reshuffle and hint
    bool shuffle();
    void hint();
    Hint* getHint() const { return hinter.get(); }

protected:
    Board(const Stage& stage, IPlayScreen& screen);

private:
    // The parts of the board's play work on its grid and state.
    friend class HandPlay;
    friend class KnifePlay;
    friend class BombPlay;
    friend class PeachHourglassPlay;
    friend class CrabApplePlay;

    using TouchHandler = void (Board::*)(Touch*, InputEvent*);

    void onIdleTouch(Touch*, InputEvent*) {}
    void setIdleHandlers();
    bool isHandling(TouchHandler moved) const { return moveHandler == moved; }

    void fillFullFruit(const ItemType*** initialKinds);
    // A draw that may be placed in the cell, or the last one tried.
    const ItemType* drawPlaceableKind(int row, int column);
    void dropItem(Item* item, float duration, bool bounce);
    void onItemFinishFalling(Item* item);
    bool hasKnifeOrBomb() const;
    void showPraise(int count, int peaches);
    // Takes the item off the board and out of its cell; it lives until the
    // frame ends, so callers (and the item's own update) may still use it.
    void detachItem(Item* item);
    Item*& cell(int row, int column) { return itemRows[row][column]; }
    bool isInside(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }

    void peachConflictHourglassPhase1(Fruit* peach, Hourglass* hourglass, SceneNode* particles);
    void peachConflictHourglassFinish(Fruit* peach, Hourglass* hourglass);
    void onCrabAppleSmokeMoveCallback(SceneNode* node, int row, int column);

    std::vector<Item*> itemCells;
    std::vector<Item**> itemRows;
    std::vector<Point> cellCentres;
    bool touchEnabled = true;
    int minLinkLength = kDefaultMinLinkLength;
    std::unique_ptr<Linker> linker;
    std::unique_ptr<Hint> hinter;
    std::unique_ptr<Shuffle> shuffler;
    int columns = 0;
    int rows = 0;
    std::unique_ptr<KindDraw> draws;
    IBoardEventListener* listener;
    IPlayScreen& screen;
    TouchHandler moveHandler = &Board::onIdleTouch;
    TouchHandler endHandler = &Board::onIdleTouch;
    int touchRow = 0;
    int touchColumn = 0;
    std::unique_ptr<HandPlay> handPlay;
    std::unique_ptr<KnifePlay> knifePlay;
    std::unique_ptr<BombPlay> bombPlay;
    std::unique_ptr<PeachHourglassPlay> peachHourglassPlay;
    std::unique_ptr<CrabApplePlay> crabApplePlay;
    // Empty cells of each column while the gaps close.
    std::vector<int> gapsPerColumn;
};

// The board of the running level; set by the play screen before construct().
// The board and its parts never reach themselves through it.
extern Board* g_pBoard;
