#pragma once

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class Board;
class Fruit;
class Hourglass;
class Item;
class SceneNode;

// A peach that comes to rest beside an hourglass: the screen holds still
// while their particles fly to the time bar, the time is doubled, and the
// screen goes on. One such meeting runs at a time.
class PeachHourglassPlay {
public:
    explicit PeachHourglassPlay(Board& board);

    // Looks at the peach's four side neighbours for an hourglass.
    void checkPeach(Fruit* peach);
    void checkNeighbour(Fruit* peach, Item* neighbour);
    void phase1(Fruit* peach, Hourglass* hourglass, SceneNode* particles);
    void finish();

    bool isRunning() const { return running_; }

private:
    void start(Fruit* peach, Hourglass* hourglass);

    Board& board_;
    bool running_ = false;
    // Where the meeting's particles start, in board space.
    Point point_;
    RefPtr<SceneNode> effect_;
};
