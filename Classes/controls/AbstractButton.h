#pragma once

#include <functional>

#include "engine/scene/SceneNode.h"

class InputEvent;
class Touch;

// What a button calls on a completed tap: (the button, its action id).
using ButtonCallback = std::function<void(EngineObject* sender, int actionId)>;

// Touch logic shared by every button: claims touches that start on it,
// follows one finger, and fires when that finger lifts inside (or at once
// on touch down when cancel is disabled). Has no picture of its own.
class AbstractButton : public SceneNode {
public:
    static AbstractButton* create(const ButtonCallback& callback);

    using SceneNode::init;
    virtual bool init(const ButtonCallback& callback);

    virtual int getActionID() const { return actionId_; }
    virtual void setActionID(int actionId) { actionId_ = actionId; }
    virtual bool isTouchEnabled() const { return touchEnabled_; }
    // Disabling a pressed button ends its pressed look without firing.
    virtual void setTouchEnabled(bool enabled);
    // Cancel enabled: the press can be called off by sliding out, and the
    // button fires on the lift. Disabled: it fires on touch down.
    virtual bool isCancelEnabled() const { return cancelEnabled_; }
    virtual void setCancelEnabled(bool enabled) { cancelEnabled_ = enabled; }
    // p in the button's own coordinates.
    virtual bool containsPoint(const Point& p) const;
    virtual void onActivate();
    virtual void onSelected();
    virtual void onUnselected();

    virtual bool onTouchBegan(Touch* touch, InputEvent* event);
    virtual void onTouchMoved(Touch* touch, InputEvent* event);
    virtual void onTouchEnded(Touch* touch, InputEvent* event);
    virtual void onTouchCancelled(Touch* touch, InputEvent* event);

    bool isPressed() const { return pressed_; }

private:
    bool isInside(const Touch* touch) const;
    // Drops the pressed look of a finished touch; true when it was pressed.
    bool finishTouch(const Touch* touch);

    ButtonCallback callback_;
    int actionId_ = -1;
    bool touchEnabled_ = true;
    bool cancelEnabled_ = true;
    bool pressed_ = false;
    // The finger driving the button; others that start on it are swallowed
    // and ignored, so a second finger cannot undo the first one's press.
    const Touch* activeTouch_ = nullptr;
};
