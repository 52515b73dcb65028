#pragma once

#include <unordered_set>

class Board;
class Bomb;
class Item;
class SkeletonData;
class Touch;
struct Point;

// The bomb: held in the finger until its countdown ends, it blasts its row
// and its column (setting off the other bombs there); cut by the knife, it
// sets off a fire that spreads ring by ring over the board and ends the level.
class BombPlay {
public:
    explicit BombPlay(Board& board);

    bool onTouchBegan(Bomb* bomb);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void onFinishCountDown(Bomb* bomb);
    void fire(Bomb* bomb);
    void onItemIsFiredByBomb(Item* item);

    void onBombCutted(Bomb* bomb);
    void explodeRing(int row, int column, int ring);
    void fireItem(Item* item);

    // The level ends with a bomb in the finger: it calms down.
    void cancel();

private:
    // A held bomb's chain as it runs: the bombs on the board when it began,
    // which always join it, and its blasts so far.
    struct Chain {
        std::unordered_set<const Item*> original;
        int blasts = 0;
    };
    void fireInChain(Bomb* bomb, Chain& chain);
    void fireCell(int row, int column);
    void growFireRing(int row, int column, const Point& position);
    void addBlast(const Point& position, SkeletonData* data, const char* animation, int zOrder);
    bool isHeld() const;

    Board& board_;
};
