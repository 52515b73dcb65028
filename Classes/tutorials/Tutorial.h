#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/CreateAutoreleased.h"
#include "levelplay/MainGameScene.h"

class Action;
class FiniteTimeAction;
class Shape;
class Sprite;
class TileOverlay;
class TouchBlocker;

// A play screen that runs a short script before normal play: a fixed first
// board, a dark overlay that leaves only the cells of the current step lit,
// a touch filter that lets the finger reach the board only where the step
// allows, and a hand that shows the move. The subclasses write the scripts;
// once one has run, the level goes on as a plain level.
class Tutorial : public MainGameScene {
public:
    // The play screen always builds a board of 7 by 7 cells.
    static constexpr int kRows = 7;
    static constexpr int kColumns = 7;
    static constexpr int kOverlayZ = 113;
    static constexpr int kHandZ = 114;
    static constexpr int kOverlayOpacity = 192;

    // The script's board until the tutorial has run, then none (random).
    const ItemType*** getInitTypes() override;
    void onStartGame() override;

    virtual bool isPlayedTutorial() const { return playedTutorial; }
    virtual void setPlayedTutorial(bool played) { playedTutorial = played; }
    // Cells of the rectangle still unchosen get a fruit other than `excludedId`.
    virtual void fillBlock(int row0, int column0, int row1, int column1, int excludedId);
    // Every cell still unchosen gets a fruit.
    virtual void fillBoard();
    virtual void showTile(int row, int column);
    // Touch areas over cells, in the screen's space; the bounds may come in
    // either order.
    virtual Shape* getShape(int row, int column) const;
    virtual Shape* getHorizontalShape(int row, int column0, int column1) const;
    virtual Shape* getVerticalShape(int row0, int row1, int column) const;
    virtual Shape* getShape(int row0, int column0, int row1, int column1) const;
    // The hand's demonstration along the points, repeated until stopped.
    virtual Action* getHandAction(const Point& p1, const Point& p2) const;
    virtual Action* getHandAction(const Point& p1, const Point& p2, const Point& p3) const;
    virtual Action* getHandAction(const Point& p1, const Point& p2, const Point& p3, const Point& p4) const;
    virtual FiniteTimeAction* getOverlayShowAction() const;
    virtual FiniteTimeAction* getOverlayHideAction() const;

    int getStep() const { return step; }
    // Present while the script runs, null before and after.
    TileOverlay* getOverlay() const { return overlay; }
    TouchBlocker* getTouchBlocker() const { return touchBlocker; }
    Sprite* getHand() const { return hand; }
    // The kind the script chose for a cell; null when none is chosen.
    const ItemType* getInitType(int row, int column) const;

protected:
    Tutorial() = default;

    // The second half of a subclass's create(): init, then autorelease, or
    // delete and null.
    template <typename T>
    static T* initScreen(T* screen, int level, const Stage& stage);

    // Sets the kinds of the cells the script needs, then fills the rest.
    virtual void fillTypes() = 0;
    // Lights the cells of the first step.
    virtual void showTiles() = 0;
    // Where a touch of the first step may begin, and where it may move.
    virtual Shape* getBeganShape() const = 0;
    virtual Shape* getMovedShape(Shape* began) const = 0;
    // The subclass's own setup, once the overlay, filter and hand exist.
    virtual void onStartGameCallback() = 0;
    // Starts the hand's demonstration of the current step.
    virtual void onPlayTutorial() = 0;
    // The script's last step: touches off, the overlay fades, then onPlay().
    virtual void onFinishedTutorial();
    // Takes the script's pieces away and lets the level play.
    virtual void onPlay();
    virtual bool onTutorialTouchBegan(Touch* touch, InputEvent* event);
    virtual void onTutorialTouchMoved(Touch* touch, InputEvent* event);
    virtual void onTutorialTouchEnded(Touch* touch, InputEvent* event);
    virtual void onTutorialTouchCancelled(Touch* touch, InputEvent* event);

    void setInitType(int row, int column, const ItemType* kind);
    // A plain fruit (no peach, no crab-apple) other than `excludedId`: the
    // kinds a script asks the player to link must link, and set off nothing.
    const ItemType* drawPlainFruit(int excludedId);
    // A fruit other than the excluded ids (kNoKind for none) that may stand
    // beside the kinds already chosen around the cell.
    const ItemType* drawFruitFor(int row, int column, int excludedId1, int excludedId2);
    // The centre of a board cell in the screen's space.
    Point getCellCentre(int row, int column) const;
    // A failed attempt: the demonstration starts again from its first point.
    void restartHand();

    // The middle index of `count` or one to either side, at random.
    static int drawNearMiddle(int count);

    static constexpr int kNoKind = -1;
    // The hand's pace along a path, and its fades.
    static constexpr float kHandSpeed = 200;
    static constexpr float kHandFade = 1;
    int step = 0;

private:
    // The table exists and the cell lies on the board.
    bool hasInitType(int row, int column) const;
    Action* makeHandAction(std::initializer_list<Point> path) const;
    // The board's placement rule on the chosen kinds: a peach never stands
    // beside a crab-apple or an hourglass. Otherwise the fixed board would
    // set off a meeting on its own as soon as it has landed.
    bool fitsBeside(const ItemType* kind, int row, int column) const;

    std::vector<const ItemType*> initCells;
    std::vector<const ItemType**> initTypes;
    TileOverlay* overlay = nullptr;
    TouchBlocker* touchBlocker = nullptr;
    Sprite* hand = nullptr;
    bool playedTutorial = false;
};

template <typename T>
T* Tutorial::initScreen(T* screen, int level, const Stage& stage) {
    return createAutoreleased(screen, [&](T& made) { return made.init(level, stage); });
}
