#pragma once

class Board;
class Item;
class Touch;

// The finger drawing a link over neighbouring items of one kind (peaches
// join any): each one it reaches joins the board's linker, going back onto
// the one before takes the last off, and a long enough link is cut when the
// finger lets go.
class HandPlay {
public:
    explicit HandPlay(Board& board);

    bool onTouchBegan(Item* item);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    bool isInLink(const Item* item) const;
    // One item of a released link: scored, its side neighbours' ice cracked.
    void cutItem(Item* item);

private:
    Board& board_;
};
