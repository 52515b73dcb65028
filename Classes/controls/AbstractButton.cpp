/*
 * Turns raw touches into press, release and tap events. The listener set up in init forwards to
 * the virtual touch handlers; a touch that begins inside becomes activeTouch_, and later moves
 * switch pressed_ with matching onSelected and onUnselected calls. When the finger lifts,
 * finishTouch clears both fields before onActivate runs the callback.
 */
#include "controls/AbstractButton.h"

#include "common/GameAssert.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

AbstractButton* AbstractButton::create(const ButtonCallback& callback) {
    return createAutoreleased<AbstractButton>([&](AbstractButton& b) { return b.init(callback); });
}

bool AbstractButton::init(const ButtonCallback& callback) {
    if (!SceneNode::init()) return false;
    // An empty callback is reported but does not make init fail; onActivate tests for it before
    // calling.
    GAME_ASSERT(callback, "E98987876655", GAME_SOURCE("controls/AbstractButton"));

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, InputEvent* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, InputEvent* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, InputEvent* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, InputEvent* e) { onTouchCancelled(t, e); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    callback_ = callback;
    actionId_ = -1;
    touchEnabled_ = true;
    cancelEnabled_ = true;
    pressed_ = false;
    activeTouch_ = nullptr;
    return true;
}

void AbstractButton::setTouchEnabled(bool enabled) {
    // activeTouch_ is kept, so the finger still down goes on being recognised. If touch is still
    // disabled when it lifts, finishTouch finds pressed_ false and nothing fires.
    if (!enabled && pressed_) {
        // Subclasses show feedback only while touch is enabled.
        onUnselected();
        pressed_ = false;
    }
    touchEnabled_ = enabled;
}

bool AbstractButton::containsPoint(const Point& p) const {
    const Size& size = getContentSize();
    return p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
}

void AbstractButton::onActivate() {
    // The callback may take the button out of the scene; it must outlive it.
    retain();
    if (callback_) callback_(this, actionId_);
    release();
}

void AbstractButton::onSelected() { logDebug("%s", "onSelected"); }

void AbstractButton::onUnselected() { logDebug("%s", "onUnselected"); }

bool AbstractButton::isInside(const Touch* touch) const { return containsPoint(convertTouchToNodeSpace(touch)); }

bool AbstractButton::onTouchBegan(Touch* touch, InputEvent*) {
    if (!isVisibleInHierarchy() || !isInside(touch)) return false;
    // A disabled button still claims the touch, so a tap on it does not fall through to what lies
    // beneath.
    if (activeTouch_ || !touchEnabled_) return true;
    activeTouch_ = touch;
    pressed_ = true;
    onSelected();
    // Nothing of this button may be touched after the callback.
    if (!cancelEnabled_) onActivate();
    return true;
}

void AbstractButton::onTouchMoved(Touch* touch, InputEvent*) {
    // With cancel disabled the callback has already run, so sliding out changes nothing and the
    // pressed look stays until the touch ends.
    if (touch != activeTouch_ || !touchEnabled_ || !cancelEnabled_) return;
    bool inside = isInside(touch);
    // Only crossing the edge of the touch area counts. Without this check each small move would
    // repeat onSelected or onUnselected.
    if (inside == pressed_) return;
    pressed_ = inside;
    if (inside) {
        onSelected();
    } else {
        onUnselected();
    }
}

bool AbstractButton::finishTouch(const Touch* touch) {
    if (touch != activeTouch_) return false;
    // Let go of the finger even when it had slid out; otherwise each later touch would be
    // swallowed as a second finger and the button would stay dead.
    activeTouch_ = nullptr;
    if (!pressed_) return false;
    pressed_ = false;
    onUnselected();
    return true;
}

void AbstractButton::onTouchEnded(Touch* touch, InputEvent*) {
    // With cancel disabled the button already fired on touch down.
    if (finishTouch(touch) && cancelEnabled_) onActivate();
}

// The result is ignored on purpose of the state alone: a cancelled touch ends the pressed look but
// never runs the callback.
void AbstractButton::onTouchCancelled(Touch* touch, InputEvent*) { finishTouch(touch); }
