#pragma once

#include "engine/base/Geometry.h"

class SceneNode;

// The play screen as its board sees it: the calls the board, its linker and
// its hint make on the screen besides the events of IBoardEventListener.
// Like the listeners, every operation does nothing unless overridden.
class IPlayScreen {
public:
    virtual void addScore(const Point& /*position*/, int /*points*/, int /*multiplier*/) {}
    // One move is used up (a hand cut, a knife cut, a held bomb's blast).
    virtual void onFinishMoved() {}
    virtual void setPaused(bool /*paused*/) {}
    // The moving end of the time bar, in world space.
    virtual Point getTimeBarTip() const { return Point(); }
    virtual void onHint() {}
    // The time bar's bonus animation, when a peach meets an hourglass.
    virtual void onTimerIncreaseByConflict(SceneNode* /*node*/) {}

protected:
    ~IPlayScreen() = default;
};
