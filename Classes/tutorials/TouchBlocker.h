#pragma once

#include <functional>

#include "engine/base/EngineObject.h"
#include "engine/scene/SceneNode.h"

class EventListenerTouchOneByOne;
class InputEvent;
class Shape;
class Touch;

// An invisible node that takes every touch before anything else does and
// passes on only a touch that begins inside the began shape and stays inside
// the moved shape. Everything else is swallowed.
class TouchBlocker : public SceneNode {
public:
    using BeganCallback = std::function<bool(Touch*, InputEvent*)>;
    using TouchCallback = std::function<void(Touch*, InputEvent*)>;

    // Served before every listener that follows the scene graph.
    static constexpr int kDefaultTouchPriority = -1;

    static TouchBlocker* create(Shape* began, Shape* moved, const BeganCallback& onBegan,
                                const TouchCallback& onMoved, const TouchCallback& onEnded,
                                const TouchCallback& onCancelled);
    ~TouchBlocker() override;

    virtual bool init(Shape* began, Shape* moved, const BeganCallback& onBegan, const TouchCallback& onMoved,
                      const TouchCallback& onEnded, const TouchCallback& onCancelled);
    virtual int getTouchPriority() const { return touchPriority; }
    virtual void setTouchPriority(int priority);
    // The switches take effect from the next touch event.
    virtual bool isTouchEnabled() const { return touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    // Off: a move outside the moved shape ends the touch for the receiver.
    // On: such a move is dropped and the touch stays alive.
    virtual bool isMoveOutEnabled() const { return moveOutEnabled; }
    virtual void setMoveOutEnabled(bool enabled) { moveOutEnabled = enabled; }
    virtual void setBeganShape(Shape* shape);
    virtual void setMovedShape(Shape* shape);
    Shape* getBeganShape() const { return beganShape.get(); }
    Shape* getMovedShape() const { return movedShape.get(); }

    virtual bool onTouchBegan(Touch* touch, InputEvent* event);
    virtual void onTouchMoved(Touch* touch, InputEvent* event);
    virtual void onTouchEnded(Touch* touch, InputEvent* event);
    virtual void onTouchCancelled(Touch* touch, InputEvent* event);

    void onEnter() override;
    void onExit() override;

private:
    bool isPassing(const Touch* touch) const { return passedTouch && passedTouch == touch; }
    bool isInside(const Shape* shape, const Touch* touch) const;
    void removeListener();

    RefPtr<Shape> beganShape;
    RefPtr<Shape> movedShape;
    BeganCallback onBegan;
    TouchCallback onMoved;
    TouchCallback onEnded;
    TouchCallback onCancelled;
    RefPtr<EventListenerTouchOneByOne> listener;
    int touchPriority = kDefaultTouchPriority;
    bool touchEnabled = true;
    bool moveOutEnabled = false;
    // The one touch being passed on; null while the current touch is dropped.
    // A second finger never takes over or cuts off the first one's gesture.
    const Touch* passedTouch = nullptr;
};
