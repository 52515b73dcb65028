#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/MovePlanner.h"
#include "engine/base/Geometry.h"

class Board;
class DesktopInput;
class MainGameScene;
class RenderBackend;

// Runs the real game inside a benchmark the way `pellory --headless
// --fixed-dt` does, with a finger that plays moves on the board.

constexpr float kFrameDt = 1.0f / 60;

// A scratch data directory with a progress record in which every tutorial
// has been played, so a level opens on the plain play screen. Removed when
// the object goes.
class ScratchDataDirectory {
public:
    ScratchDataDirectory();
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Desktop services (sound on the dummy driver, as headless runs have it),
// the progress directory and the output, as the desktop program sets them
// up before it calls the launch hook.
void prepareProgram(std::unique_ptr<RenderBackend> backend, const Size& framePixels, const std::string& dataDir);

// The program's input and frame count. Events given to the input belong to
// the frame about to be stepped, as in the desktop program's loop, so a
// recording of them replays in `pellory --script`.
DesktopInput& programInput();
std::uint64_t getFrameCount();
void stepFrame();
// For a caller that stepped the director itself.
void countFrame();

// The launch hook, then the level's play screen as `--level` opens it, and
// the first frame. Null when the level cannot be opened.
MainGameScene* launchAtLevel(int level);

// A level's play screen in place of the running scene (as a level button
// does it), stepped once.
MainGameScene* openLevel(int level);
// Taps the play button of the level-start panel once it is up, and waits
// for the veil to lift. False when the panel did not start the level and it
// had to be started directly.
bool startLevel(MainGameScene* screen);

// Won or lost: the win or lose panel is up.
bool isLevelDecided(const MainGameScene* screen);

// A steady player: waits for the board to open and settle, thinks for a
// moment, then makes the game's expert planner's move the way a finger
// would: drags along its best link of up to five cells, one cell every few
// frames, and lifts; every fourth move, or when no link is left, draws its
// best knife or holds its best bomb down until it goes off. Call once before
// each frame step; the touches go through the program's input like the
// mouse's, so a recording of them replays.
class BoardPlayer {
public:
    static constexpr int kThinkFrames = 30;
    static constexpr int kFramesPerCell = 4;
    static constexpr int kBombHoldFrames = 75;
    static constexpr int kSpecialEvery = 4;
    static constexpr int kLongestLink = 5;

    void beforeStep();
    // Lifts a finger still down, as when the level is torn down.
    void release();
    int getMovesPlayed() const { return moves_; }

private:
    struct Step {
        enum Kind { Down, Move, Up } kind;
        Point at;
        int framesAfter;
    };
    // The planner's move, kind None when the board offers none.
    MovePlanner::Move choose(const MainGameScene& screen) const;
    void planGesture(const Board& board, const MovePlanner::Move& move);

    std::vector<Step> gesture_;
    std::size_t next_ = 0;
    int wait_ = 0;
    int moves_ = 0;
};

// Nearest rank, over a sorted copy: 0.5 is the median, 1 the largest.
double percentile(std::vector<double> values, double fraction);
