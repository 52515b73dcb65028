#pragma once

#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/InputEvent.h"

class SceneNode;
class Touch;

// Hands touches and keys to listeners. Node-bound listeners are asked only
// while their node is in the running scene and not paused.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, SceneNode* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(SceneNode* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(SceneNode* node);
    void resumeEventListenersForTarget(SceneNode* node);

    // Called by the input layer with the running scene to order node-bound
    // listeners by drawing order.
    void dispatchTouch(InputEvent::TouchPhase phase, Touch* touch, SceneNode* runningScene);
    void dispatchKey(KeyCode key, bool pressed, SceneNode* runningScene);

    std::size_t getListenerCount() const { return listeners_.size(); }

private:
    void registerListener(EventListener* listener, SceneNode* node, int fixedPriority);
    void orderedListeners(EventListener::Kind kind, SceneNode* runningScene, std::vector<EventListener*>& out);
    void collectNodeOrder(SceneNode* node, std::vector<SceneNode*>& out) const;
    // The bracket around every dispatch: orders and holds the listeners of
    // `kind`, hands them to `deliver`, then lets go of them.
    template <typename Deliver>
    void dispatchTo(EventListener::Kind kind, SceneNode* runningScene, Deliver deliver);
    void deliverTouch(const std::vector<EventListener*>& ordered, InputEvent::TouchPhase phase, Touch* touch);
    void deliverKey(const std::vector<EventListener*>& ordered, KeyCode key, bool pressed);
    bool isActive(const EventListener* listener) const;

    std::vector<EventListener*> listeners_;
    std::vector<EventListener*> scratch_;
    std::vector<SceneNode*> nodeOrder_;
    int dispatching_ = 0;
};
