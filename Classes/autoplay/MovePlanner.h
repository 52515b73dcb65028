#pragma once

#include <cstdint>
#include <vector>

#include "board/ScoreRule.h"

class Board;
class Item;
class ItemType;

// Chooses the bot's next move on a settled board: the most valuable of the
// longest hand links, a knife drawn along its fullest line and a bomb held
// until it goes off. It only reads the board; links follow the board's own
// rule (LinkRule), so every link it offers is one the board accepts.
class MovePlanner {
public:
    enum class Kind { None, Link, Knife, Bomb };

    struct Cell {
        int row;
        int column;
        bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
    };

    struct Move {
        Kind kind = Kind::None;
        // A link: its cells in drag order. A knife: its own cell, then every
        // cell the finger passes over, neighbour after neighbour. A bomb: its cell.
        std::vector<Cell> path;
        // The points it should bring, plus what clearing ice or saving an
        // hourglass is judged to be worth.
        float value = 0;
    };

    // Link search steps allowed for one move: the bound keeps a move quick
    // to find and the answer the same on every machine.
    static constexpr int kSearchBudget = 200000;
    static constexpr int kKnifePoints = ScoreRule::kKnifeCut;
    static constexpr int kBlastPoints = ScoreRule::kBlast;
    // A crack of ice frees a cell for later links.
    static constexpr float kCrackValue = 4;
    // An hourglass that runs out ends the level, and the points of the time
    // still left go with it: taking it away is worth that time at this rate,
    // the more the lower it runs.
    static constexpr float kPointsPerSecond = 10;
    // A peach spent in a link while an hourglass waits for one is missed.
    static constexpr float kPeachReserve = 0.2f;

    // Where a link search may go: the cells it may start from and pass over
    // (bit row * columns + column), and how many cells it may take (0: any number).
    struct LinkScope {
        std::uint64_t cells = ~std::uint64_t(0);
        int maxLength = 0;
    };

    // `timeLeft`: seconds on the clock, below 0 on a level played by moves,
    // where hourglasses never run out.
    MovePlanner(const Board& board, float timeLeft);

    // A peach coming to rest beside an hourglass counts only when it stood
    // within this many cells of it before the move (below 0: at any distance).
    void setPeachReach(int cells) { peachReach = cells; }

    // The most valuable of the three below; kind None when the board offers
    // nothing to play.
    Move plan();
    // The best of each kind of move, kind None when there is none.
    Move planLink();
    Move planLink(const LinkScope& scope);
    // The best link that runs straight along a row, a column or a diagonal.
    Move planStraightLink();
    Move planKnife() const;
    Move planBomb() const;

    // The more valuable of two moves; any move beats none.
    static const Move& better(const Move& a, const Move& b);

    // Points of a hand link of `length` items of which `peaches` are peaches.
    static int linkPoints(int length, int peaches) { return ScoreRule::linkPoints(length, peaches); }
    // How many neighbours of the cell could follow it in a link; 0 when it
    // cannot start one.
    int countLinkPartners(int row, int column) const;
    int getRows() const { return rows; }
    int getColumns() const { return columns; }

private:
    struct Square {
        const Item* item = nullptr;
        const ItemType* kind = nullptr;
        // May start or join a hand link now: landed, free of ice, a fruit or a peach.
        bool linkable = false;
        bool cuttable = false;
        bool peach = false;
        bool knife = false;
        bool bomb = false;
        bool hourglass = false;
        int frozen = 0;
        float life = 0;
    };

    int indexOf(int row, int column) const { return row * columns + column; }
    bool isInside(int row, int column) const { return row >= 0 && row < rows && column >= 0 && column < columns; }
    Cell cellOf(int index) const { return Cell{index / columns, index % columns}; }

    // Calls visit(neighbour) for each cell at the given offsets from `index`
    // that lies on the board.
    template <class Visit>
    void forEachNeighbour(int index, const int* rowOffsets, const int* columnOffsets, int count, Visit&& visit) const;
    template <class Visit>
    void forEachLinkNeighbour(int index, Visit&& visit) const;
    template <class Visit>
    void forEachSideNeighbour(int index, Visit&& visit) const;

    void extendLink(const ItemType* kind, Move& best);
    // Keeps the link grown so far in `best` when it is worth more.
    void offerLink(Move& best) const;
    bool mayJoin(int index, const ItemType* kind) const;
    int onwardChoices(int index, const ItemType* kind) const;
    void pushLinkCell(int index);
    void popLinkCell();
    // The cells a knife at `index` cuts going one way: up to the edge or an
    // item it cannot cut, and short of a bomb, whose fire would end the level.
    std::vector<int> knifeLeg(int index, int rowStep, int columnStep) const;
    // What the move is worth beyond its points for the hourglasses: those it
    // takes away and those a peach comes to rest beside once the gaps close.
    float hourglassValue(std::uint64_t removed) const;
    float saveValue(const Square& hourglass) const;
    bool isWithinPeachReach(int from, int to) const;

    int rows;
    int columns;
    float timeLeft;
    // What saving the most threatening hourglass is worth; 0 without one.
    float greatestSave = 0;
    int peachReach = -1;
    LinkScope scope;
    std::vector<Square> squares;

    // The link being grown.
    std::vector<int> path;
    std::uint64_t onPath = 0;
    int peaches = 0;
    int cracks = 0;
    // Cut neighbours of each frozen cell along the path so far.
    std::vector<int> hits;
    int budget = 0;
};
