#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"
#include "engine/sdl/InputScript.h"

class Touch;

// The desktop's touches and keys on their way to the director: the mouse is
// touch 0, fingers have their own ids. Points are in design coordinates.
// Everything that passes can be watched, which is how input is recorded.
class DesktopInput {
public:
    using Observer = std::function<void(const InputScriptEvent&)>;

    DesktopInput() = default;
    ~DesktopInput();

    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The program frame that the following events belong to.
    void setFrame(std::uint64_t frame) { frame_ = frame; }
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    // A second down on a touch that is still down cancels the first one;
    // moves and ups of a touch that is not down are dropped.
    void touchDown(int id, const Point& location);
    void touchMove(int id, const Point& location);
    void touchUp(int id, const Point& location);
    void touchCancel(int id);
    // Cancels every touch still down (the window lost the pointer).
    void cancelAllTouches();
    bool isTouchDown(int id) const { return touches_.count(id) != 0; }

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    // Hands one recorded event on: touches as above, a key as press and release.
    void play(const InputScriptEvent& event);

private:
    void notify(InputScriptEvent::Kind kind, int id, const Point& location, KeyCode key);
    void finish(int id, InputEvent::TouchPhase phase);

    std::map<int, Touch*> touches_;
    std::uint64_t frame_ = 0;
    Observer observer_;
};
