#pragma once

#include <cstdint>

#include "autoplay/MovePlanner.h"

class Board;

// Chooses a move as a newcomer would, with the expert's own search held to
// what a person takes in: the eye goes to the few places where fruit of a
// kind crowd together and finds a link within sight of them (seeing none
// there, it looks over the whole board), content once it holds four to six
// cells, drawn for each move; a longer link is taken only when it runs straight. A knife or bomb
// is used about half the time it could be, and a peach is brought to an
// hourglass only from close by. Every draw comes from lrand48, so a run's
// seed decides the game.
class CasualPlanner {
public:
    static constexpr int kGlances = 3;
    // Cells to either side of a glance that the eye takes in.
    static constexpr int kSight = 2;
    // A link it follows stops at a length drawn from these for each move.
    static constexpr int kShortestWanted = 4;
    static constexpr int kLongestLink = 6;
    static constexpr float kSpecialChance = 0.5f;
    static constexpr int kPeachReach = 2;
    // On a timed level the clock runs while a person thinks.
    static constexpr float kLeastThinkSeconds = 1.5f;
    static constexpr float kMostThinkSeconds = 3.0f;
    // How often the finger lifts one cell before a link's end.
    static constexpr float kSlipChance = 0.125f;

    CasualPlanner(const Board& board, float timeLeft);

    // The move it means to make; kind None when it sees nothing to play.
    MovePlanner::Move plan();

    static float drawThinkSeconds();
    // Drops a link's last cell now and then, as long as three are left.
    static void slip(MovePlanner::Move& move);

private:
    // The cells within sight of the most crowded places, ties drawn at random.
    std::uint64_t glance() const;

    MovePlanner planner_;
};
