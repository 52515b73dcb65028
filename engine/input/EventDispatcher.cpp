/*
 * Keeps one list of retained listeners and delivers touches and keys to them in priority order.
 * Each dispatch builds a retained snapshot of the listeners of one kind, calls their handlers,
 * then releases them. Handlers may therefore add or remove listeners or start another dispatch: a
 * removal only nulls its slot while dispatching_ is above zero, and an added listener waits for
 * the next dispatch. A touch's later phases go only to listeners that claimed it when it began.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneNode.h"

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, SceneNode* node) {
    if (!node) {
        logError("EventDispatcher: a node-bound listener needs a node");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    registerListener(listener, nullptr, priority);
}

// Takes one reference, which removeEventListener gives back. A listener can be registered once at
// a time, so its binding and priority have a single meaning. Binding to a node that is already
// paused starts the listener paused.
void EventDispatcher::registerListener(EventListener* listener, SceneNode* node, int fixedPriority) {
    if (!listener) {
        logError("EventDispatcher: null listener");
        return;
    }
    if (listener->registered_) {
        logError("EventDispatcher: listener registered twice");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = node && node->isPaused();
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared first, so a listener still in a running dispatch's snapshot fails isActive and is
    // not called.
    listener->registered_ = false;
    listener->node_ = nullptr;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    if (dispatching_ > 0) {
        *it = nullptr;  // dropped when the dispatch ends
    } else {
        listeners_.erase(it);
    }
    // Comes last, since it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(SceneNode* node) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i];
        if (l && l->node_ == node) {
            removeEventListener(l);
            // Erasing moved the next listener into slot i, so the index steps back to visit it. At
            // i = 0 the unsigned value wraps and ++i brings it back to 0. During a dispatch the
            // slot is only nulled and nothing moves.
            if (dispatching_ == 0) --i;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Searches from the start each time, because a removal either erases or nulls an entry.
    while (true) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [](EventListener* l) { return l != nullptr; });
        if (it == listeners_.end()) break;
        removeEventListener(*it);
    }
    if (dispatching_ == 0) listeners_.clear();
}

// Reaches only listeners bound by now. It takes effect even within a running dispatch, as isActive
// is asked right before each handler.
void EventDispatcher::pauseEventListenersForTarget(SceneNode* node) {
    for (EventListener* l : listeners_)
        if (l && l->node_ == node) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(SceneNode* node) {
    for (EventListener* l : listeners_)
        if (l && l->node_ == node) l->paused_ = false;
}

// A fixed-priority listener has no node, so only its own flags count.
bool EventDispatcher::isActive(const EventListener* listener) const {
    if (!listener || !listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Builds the drawing order: children with negative z, the node itself, then the others, each with
// its subtree. Children at z -1, 0 and 2 give -1, node, 0, 2. The children must be sorted first,
// because the first loop stops at the first z that is not negative.
void EventDispatcher::collectNodeOrder(SceneNode* node, std::vector<SceneNode*>& out) const {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectNodeOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectNodeOrder(children[i], out);
}

// Fixed priorities below zero come first, then node-bound listeners, then the remaining fixed
// ones: -5, 3 and 0 with one bound listener give -5, bound, 0, 3. Without a running scene, bound
// listeners are left out.
void EventDispatcher::orderedListeners(EventListener::Kind kind, SceneNode* runningScene,
                                       std::vector<EventListener*>& out) {
    out.clear();
    auto fixed = [&](bool negative) {
        // Only the part added by this call is sorted, so the second call leaves the earlier groups
        // in place. The stable sort keeps registration order among equal priorities.
        std::size_t start = out.size();
        for (EventListener* l : listeners_) {
            if (!l || l->kind_ != kind || l->node_) continue;
            if ((l->fixedPriority_ < 0) == negative) out.push_back(l);
        }
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                         [](const EventListener* a, const EventListener* b) {
                             return a->fixedPriority_ < b->fixedPriority_;
                         });
    };
    fixed(true);
    if (runningScene) {
        nodeOrder_.clear();
        collectNodeOrder(runningScene, nodeOrder_);
        // Topmost first: walk the drawing order backwards.
        for (auto n = nodeOrder_.rbegin(); n != nodeOrder_.rend(); ++n)
            for (EventListener* l : listeners_)
                if (l && l->kind_ == kind && l->node_ == *n) out.push_back(l);
    }
    fixed(false);
    // Balanced by the releases in dispatchTo.
    for (EventListener* l : out) l->retain();
}

template <typename Deliver>
void EventDispatcher::dispatchTo(EventListener::Kind kind, SceneNode* runningScene, Deliver deliver) {
    // Listeners removed meanwhile stay in place as null until the outermost
    // dispatch ends; the ones asked are held so a handler may drop them.
    ++dispatching_;
    std::vector<EventListener*> ordered;
    // Borrows the spare buffer to reuse its capacity. A nested dispatch finds scratch_ empty and
    // fills its own vector, leaving the outer snapshot untouched.
    ordered.swap(scratch_);
    orderedListeners(kind, runningScene, ordered);
    deliver(ordered);
    for (EventListener* l : ordered) l->release();
    ordered.clear();
    if (scratch_.empty()) scratch_.swap(ordered);
    if (--dispatching_ == 0)
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

void EventDispatcher::dispatchTouch(InputEvent::TouchPhase phase, Touch* touch, SceneNode* runningScene) {
    if (!touch) return;
    // Held so that the touch outlives a handler that drops it.
    touch->retain();
    dispatchTo(EventListener::Kind::TouchOneByOne, runningScene,
               [&](const std::vector<EventListener*>& ordered) { deliverTouch(ordered, phase, touch); });
    touch->release();
}

void EventDispatcher::deliverTouch(const std::vector<EventListener*>& ordered, InputEvent::TouchPhase phase,
                                   Touch* touch) {
    InputEvent event(InputEvent::Type::Touch);
    event.setTouchPhase(phase);
    for (EventListener* base : ordered) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (event.isStopped()) break;
        if (phase == InputEvent::TouchPhase::Began) {
            if (!isActive(l) || !l->onTouchBegan) continue;
            // The handler may have removed its own listener, in which case no claim is recorded.
            if (l->onTouchBegan(touch, &event) && l->registered_) {
                l->claimed_.push_back(touch);
                // Listeners further down never see this touch begin, so they cannot claim it and
                // get none of its later phases.
                if (l->swallow_) break;
            }
            // Without swallowing, several listeners may claim the same touch.
            continue;
        }
        auto claim = std::find(l->claimed_.begin(), l->claimed_.end(), touch);
        if (claim == l->claimed_.end()) continue;
        bool finished = phase != InputEvent::TouchPhase::Moved;
        // Dropped before the activity check and the handler, so a listener paused in mid-touch
        // does not keep the pointer, which claimed_ holds without a reference.
        if (finished) l->claimed_.erase(claim);
        if (!isActive(l)) continue;
        switch (phase) {
            case InputEvent::TouchPhase::Moved:
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                break;
            case InputEvent::TouchPhase::Ended:
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                break;
            case InputEvent::TouchPhase::Cancelled:
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                break;
            case InputEvent::TouchPhase::Began: break;
        }
        if (l->swallow_) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, SceneNode* runningScene) {
    dispatchTo(EventListener::Kind::Keyboard, runningScene,
               [&](const std::vector<EventListener*>& ordered) { deliverKey(ordered, key, pressed); });
}

// Keys have no claims or swallowing: every active listener hears the key until one stops the
// event.
void EventDispatcher::deliverKey(const std::vector<EventListener*>& ordered, KeyCode key, bool pressed) {
    InputEvent event(InputEvent::Type::Keyboard);
    for (EventListener* base : ordered) {
        if (event.isStopped()) break;
        // Asked just before the call, since an earlier handler may have removed, disabled or
        // paused this listener.
        if (!isActive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, &event);
    }
}
