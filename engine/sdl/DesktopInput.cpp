/*
 * Turns raw touches and keys into director dispatches and keeps one Touch for each id that is
 * down. The map holds a reference to each, given up in finish() or the destructor. Where an event
 * is reported, the observer hears of it before the director dispatches it, so a recording keeps
 * the order of input even if a handler causes more.
 */
#include "engine/sdl/DesktopInput.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

// Only gives up the references; no cancel is dispatched.
DesktopInput::~DesktopInput() {
    for (auto& entry : touches_) entry.second->release();
}

void DesktopInput::notify(InputScriptEvent::Kind kind, int id, const Point& location, KeyCode key) {
    if (!observer_) return;
    InputScriptEvent event;
    event.frame = frame_;
    event.kind = kind;
    event.touchId = id;
    event.location = location;
    event.key = key;
    observer_(event);
}

// The id must be in the map; callers check that first. The entry goes before the dispatch, so a
// handler already sees the touch as up and may reuse the id. The reference is released last, as
// the dispatch still needs the touch.
void DesktopInput::finish(int id, InputEvent::TouchPhase phase) {
    auto it = touches_.find(id);
    Touch* touch = it->second;
    touches_.erase(it);
    Director::getInstance().dispatchTouch(phase, touch);
    touch->release();
}

void DesktopInput::touchDown(int id, const Point& location) {
    // This cancel is not reported to the observer. Playing the second down again goes through here
    // and repeats it.
    if (touches_.count(id)) finish(id, InputEvent::TouchPhase::Cancelled);
    auto* touch = new Touch(id, location);
    touches_[id] = touch;
    notify(InputScriptEvent::Kind::Down, id, location, KeyCode::None);
    Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Began, touch);
}

void DesktopInput::touchMove(int id, const Point& location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    notify(InputScriptEvent::Kind::Move, id, location, KeyCode::None);
    it->second->moveTo(location);
    Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Moved, it->second);
}

void DesktopInput::touchUp(int id, const Point& location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    notify(InputScriptEvent::Kind::Up, id, location, KeyCode::None);
    // The touch takes its final position before the end is dispatched.
    it->second->moveTo(location);
    finish(id, InputEvent::TouchPhase::Ended);
}

void DesktopInput::touchCancel(int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // A cancel brings no position, so the last known one is reported.
    notify(InputScriptEvent::Kind::Cancel, id, it->second->getLocation(), KeyCode::None);
    finish(id, InputEvent::TouchPhase::Cancelled);
}

// Takes the first entry afresh each time, because touchCancel() erases it and handlers may change
// the map.
void DesktopInput::cancelAllTouches() {
    while (!touches_.empty()) touchCancel(touches_.begin()->first);
}

// The press is not reported: one Key event, sent on release, stands for both, and play() turns it
// back into a pair.
void DesktopInput::keyPressed(KeyCode key) { Director::getInstance().dispatchKey(key, true); }

void DesktopInput::keyReleased(KeyCode key) {
    notify(InputScriptEvent::Kind::Key, 0, Point::kZero, key);
    Director::getInstance().dispatchKey(key, false);
}

// Uses the public entry points, so an observer sees played events too, stamped with the current
// frame_ and not with event.frame.
void DesktopInput::play(const InputScriptEvent& event) {
    switch (event.kind) {
        case InputScriptEvent::Kind::Down: touchDown(event.touchId, event.location); break;
        case InputScriptEvent::Kind::Move: touchMove(event.touchId, event.location); break;
        case InputScriptEvent::Kind::Up: touchUp(event.touchId, event.location); break;
        case InputScriptEvent::Kind::Cancel: touchCancel(event.touchId); break;
        case InputScriptEvent::Kind::Key:
            keyPressed(event.key);
            keyReleased(event.key);
            break;
    }
}
