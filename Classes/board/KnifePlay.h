#pragma once

#include "board/KnifeStroke.h"

class Board;
class Direction;
class Item;
class Knife;
class Touch;

// The knife in the finger: picked up, slid along its row or its column,
// cutting every item in its way up to one that cannot be cut, and used up
// by a drag that cut anything or else put back.
class KnifePlay {
public:
    using DirectionGetter = const Direction* (*)(const Point& movement);

    explicit KnifePlay(Board& board);

    bool onTouchBegan(Knife* knife, Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    // Visits the cells strictly between `from` and `to` along a row or a
    // column, cutting until an item that cannot be cut or a bomb.
    void cutLine(bool alongRow, int line, int from, int to);
    void cutItem(Item* item);
    // The level ends: a knife in the hand leaves the board.
    void cancel();
    // A replay: nothing in the hand.
    void reset();

    // Null restores the nearest of the four main directions.
    void setDirectionGetter(DirectionGetter getter);
    // The knife being dragged, or null.
    Knife* getKnife() const { return stroke_.knife; }

private:
    void chooseLine(const Point& movement);
    void moveAlong(bool alongRow, float delta);
    // The knife pushes against an item in its way (not the board's edge):
    // a sound, once until the knife turns.
    void warnBlocked(bool pushingAnItem);

    Board& board_;
    DirectionGetter directionGetter_;
    KnifeStroke stroke_;
};
