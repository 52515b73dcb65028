#pragma once

#include <functional>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/input/InputEvent.h"

class SceneNode;
class Touch;

// Base of the input listeners. A listener is bound either to a node (asked
// in drawing order, topmost first, and paused with the node) or to a fixed
// priority (lower first; negative ones before every node-bound listener).
class EventListener : public EngineObject {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Managed by the dispatcher.
    SceneNode* getBoundNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    bool isPaused() const { return paused_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    SceneNode* node_ = nullptr;
    int fixedPriority_ = 0;
};

// Touches one at a time: began answers whether the listener claims the
// touch; only a claimed touch's moved / ended / cancelled reach it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // A swallowing listener that hands every phase to the handler's own
    // onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled.
    template <class Handler>
    static EventListenerTouchOneByOne* createSwallowingFor(Handler* handler);

    std::function<bool(Touch*, InputEvent*)> onTouchBegan;
    std::function<void(Touch*, InputEvent*)> onTouchMoved;
    std::function<void(Touch*, InputEvent*)> onTouchEnded;
    std::function<void(Touch*, InputEvent*)> onTouchCancelled;

    // A claimed, swallowed touch is asked of no listener after this one.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<const Touch*> claimed_;
};

template <class Handler>
EventListenerTouchOneByOne* EventListenerTouchOneByOne::createSwallowingFor(Handler* handler) {
    EventListenerTouchOneByOne* listener = create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [handler](Touch* t, InputEvent* e) { return handler->onTouchBegan(t, e); };
    listener->onTouchMoved = [handler](Touch* t, InputEvent* e) { handler->onTouchMoved(t, e); };
    listener->onTouchEnded = [handler](Touch* t, InputEvent* e) { handler->onTouchEnded(t, e); };
    listener->onTouchCancelled = [handler](Touch* t, InputEvent* e) { handler->onTouchCancelled(t, e); };
    return listener;
}

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, InputEvent*)> onKeyPressed;
    std::function<void(KeyCode, InputEvent*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};
