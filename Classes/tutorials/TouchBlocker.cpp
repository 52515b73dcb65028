/*
 * Filters touches through a swallowing listener that is registered in onEnter and removed in
 * onExit. A touch that starts in the began shape becomes passedTouch and its events go to the
 * callbacks; while the node is visible, other touches are claimed and dropped. The handlers share
 * passedTouch: a begin sets it, and an end, a cancel, a forbidden move out or leaving the scene
 * clears it.
 */
#include "tutorials/TouchBlocker.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "tutorials/Shape.h"

TouchBlocker* TouchBlocker::create(Shape* began, Shape* moved, const BeganCallback& onBegan,
                                   const TouchCallback& onMoved, const TouchCallback& onEnded,
                                   const TouchCallback& onCancelled) {
    return createAutoreleased<TouchBlocker>(
        [&](TouchBlocker& blocker) { return blocker.init(began, moved, onBegan, onMoved, onEnded, onCancelled); });
}

TouchBlocker::~TouchBlocker() { removeListener(); }

bool TouchBlocker::init(Shape* began, Shape* moved, const BeganCallback& beganCallback,
                        const TouchCallback& movedCallback, const TouchCallback& endedCallback,
                        const TouchCallback& cancelledCallback) {
    if (!SceneNode::init()) return false;
    beganShape = began;
    movedShape = moved;
    onBegan = beganCallback;
    onMoved = movedCallback;
    onEnded = endedCallback;
    onCancelled = cancelledCallback;
    touchPriority = kDefaultTouchPriority;
    touchEnabled = true;
    moveOutEnabled = false;
    return true;
}

void TouchBlocker::setTouchPriority(int priority) {
    if (priority == touchPriority) return;
    touchPriority = priority;
    // Before onEnter there is nothing to register again; onEnter uses the stored value.
    if (!listener) return;
    // The dispatcher fixes a priority when it registers a listener.
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.removeEventListener(listener.get());
    dispatcher.addEventListenerWithFixedPriority(listener.get(), touchPriority);
}

void TouchBlocker::setBeganShape(Shape* shape) { beganShape = shape; }

void TouchBlocker::setMovedShape(Shape* shape) { movedShape = shape; }

bool TouchBlocker::isInside(const Shape* shape, const Touch* touch) const {
    // A null shape holds no point, so without a began shape no touch gets through.
    return shape && shape->containPoint(convertToNodeSpace(touch->getLocation()));
}

bool TouchBlocker::onTouchBegan(Touch* touch, InputEvent* event) {
    // Returning false leaves the touch to other listeners, so a hidden blocker blocks nothing.
    if (!isVisibleInHierarchy()) return false;
    if (passedTouch) return true;
    if (touchEnabled && isInside(beganShape.get(), touch)) {
        passedTouch = touch;
        if (onBegan) onBegan(touch, event);
    }
    // The claim does not depend on the switch, the shape or the callback's result, so even with
    // touches off the touch is swallowed.
    return true;
}

void TouchBlocker::onTouchMoved(Touch* touch, InputEvent* event) {
    if (!touchEnabled || !isPassing(touch)) return;
    if (isInside(movedShape.get(), touch)) {
        if (onMoved) onMoved(touch, event);
    } else if (!moveOutEnabled) {
        // The receiver gets its end here, and the finger's later events fail isPassing, so no
        // second end follows.
        passedTouch = nullptr;
        if (onEnded) onEnded(touch, event);
    }
}

void TouchBlocker::onTouchEnded(Touch* touch, InputEvent* event) {
    if (!isPassing(touch)) return;
    // Cleared even with touches off, or the next touch would be taken for a second finger and
    // dropped.
    passedTouch = nullptr;
    if (touchEnabled && onEnded) onEnded(touch, event);
}

void TouchBlocker::onTouchCancelled(Touch* touch, InputEvent* event) {
    if (!isPassing(touch)) return;
    passedTouch = nullptr;
    if (touchEnabled && onCancelled) onCancelled(touch, event);
}

void TouchBlocker::onEnter() {
    SceneNode::onEnter();
    if (listener) return;
    listener = EventListenerTouchOneByOne::createSwallowingFor(this);
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener.get(), touchPriority);
}

void TouchBlocker::onExit() {
    removeListener();
    passedTouch = nullptr;
    SceneNode::onExit();
}

void TouchBlocker::removeListener() {
    // onExit and the destructor both come here; the later call finds nothing to remove.
    if (!listener) return;
    Director::getInstance().getEventDispatcher().removeEventListener(listener.get());
    listener = nullptr;
}
