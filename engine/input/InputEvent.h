#pragma once

// The event that carries a touch or a key to listeners.
class InputEvent {
public:
    enum class Type { Touch, Keyboard };
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    explicit InputEvent(Type type) : type_(type) {}

    Type getType() const { return type_; }
    TouchPhase getTouchPhase() const { return phase_; }
    void setTouchPhase(TouchPhase phase) { phase_ = phase; }
    // A listener may stop the event from reaching those after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    TouchPhase phase_ = TouchPhase::Began;
    bool stopped_ = false;
};

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Backspace = 7,
    Menu = 15,
    Home = 18,
    Enter = 35,
    Space = 59,
};
