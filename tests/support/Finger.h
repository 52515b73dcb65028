#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

// One finger on the screen, at world positions. Putting it down again
// without lifting it starts a new touch, as a second contact would; it is
// lifted when it goes, if the test has not lifted it.
class Finger {
public:
    Finger() = default;
    explicit Finger(const Point& at, int id = 0) { down(at, id); }
    ~Finger() {
        up();
        if (touch_) touch_->release();
    }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    void down(const Point& at, int id = 0) {
        if (touch_) touch_->release();
        touch_ = new Touch(id, at);
        lifted_ = false;
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Began, touch_);
    }
    void move(const Point& to) {
        touch_->moveTo(to);
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Moved, touch_);
    }
    void moveBy(const Point& delta) { move(touch_->getLocation() + delta); }
    void up() {
        if (!touch_ || lifted_) return;
        lifted_ = true;
        Director::getInstance().dispatchTouch(InputEvent::TouchPhase::Ended, touch_);
    }

private:
    Touch* touch_ = nullptr;
    bool lifted_ = false;
};
