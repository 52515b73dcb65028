#pragma once

class Board;
class Fruit;
class SceneNode;

// A cut crab-apple would send smoke to its eight neighbours, poisoning the
// fruits it reaches; nothing in play cuts one that way, so no fruit is ever
// poisoned, but the board offers it.
class CrabApplePlay {
public:
    explicit CrabApplePlay(Board& board);

    void onCrabAppleCutted(Fruit* crabApple);
    void onSmokeArrived(SceneNode* smoke, int row, int column);

private:
    Board& board_;
};
