#pragma once

#include "autoplay/MovePlanner.h"

class Board;

// What the bot tells an onlooker (a test, a log) about the moves it plays.
class IAutoPlayListener {
public:
    virtual ~IAutoPlayListener() = default;
    // The first touch is about to go down on the board as it is now.
    virtual void onMoveWillStart(const Board& /*board*/, const MovePlanner::Move& /*move*/) {}
    // A link's last cell is reached; the finger lifts next.
    virtual void onLinkWillRelease(const Board& /*board*/, const MovePlanner::Move& /*move*/) {}
};
