#pragma once

#include <vector>

#include "autoplay/MovePlanner.h"
#include "autoplay/PlayerStyle.h"
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class Board;
class HandTutorial;
class IAutoPlayListener;
class Item;
class MainGameScene;
class Touch;

// Plays a running play screen with the first finger, as a player would:
// it waits for the board to settle, takes a moment to think, then drags a
// link or a knife cell by cell, or holds a bomb down until it goes off. The
// touches go through the director at the board's world positions. On the
// hand tutorial it follows the hand, as a newcomer does, before it plays.
class AutoPlayer {
public:
    // A player looks before moving, and a finger crosses a cell in a few frames.
    static constexpr float kThinkSeconds = 1.0f;
    static constexpr int kFramesPerCell = 4;
    // The knife leads the finger into a cell, well past the depth that cuts.
    static constexpr float kKnifeLead = 10;
    // A bomb goes off after a second; a held bomb is let go after this.
    static constexpr float kBombHoldLimit = 3;

    explicit AutoPlayer(MainGameScene* screen, PlayerStyle style = PlayerStyle::Expert,
                        IAutoPlayListener* listener = nullptr);
    ~AutoPlayer();

    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One frame of the bot, before the director steps it.
    void update(float dt);

    // The world points the finger goes through for the move, first the one
    // it presses: a cell's centre, or for a knife past it, into the cell.
    static std::vector<Point> getWaypoints(const Board& board, const MovePlanner::Move& move);

    // Seconds the board has been settled with nothing to play on it.
    float getIdleSeconds() const { return idleSeconds; }

private:
    enum class State { Waiting, Thinking, Dragging, Holding };

    bool isBoardReady() const;
    float drawThinkSeconds() const;
    // The move the player makes on the board as it is now.
    MovePlanner::Move choose() const;
    // The cells the hand tutorial shows while it runs; kind None otherwise.
    MovePlanner::Move followTutorial() const;
    void startMove(const MovePlanner::Move& move);
    void continueDrag();
    void continueHold(float dt);
    void press(const Point& location);
    void drag(const Point& location);
    void lift();

    RefPtr<MainGameScene> screen;
    Board* board;
    HandTutorial* tutorial;
    PlayerStyle style;
    IAutoPlayListener* listener;
    State state = State::Waiting;
    float clock = 0;
    float thinkSeconds = kThinkSeconds;
    float idleSeconds = 0;
    MovePlanner::Move move;
    std::vector<Point> waypoints;
    std::size_t nextWaypoint = 0;
    int framesToNext = 0;
    Touch* touch = nullptr;
    // Kept until it has gone off, so that a new item in its cell is told apart.
    RefPtr<Item> heldBomb;
};
