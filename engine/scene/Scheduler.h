#pragma once

#include <functional>
#include <string>
#include <vector>

class SceneNode;

// Per-frame updates and timed callbacks of nodes. Targets are not retained:
// a node unschedules itself in cleanup() and in its destructor.
class Scheduler {
public:
    void scheduleUpdate(SceneNode* target, bool paused);
    void unscheduleUpdate(SceneNode* target);
    bool isUpdateScheduled(const SceneNode* target) const;

    void schedule(std::function<void(float)> callback, SceneNode* target, const std::string& key, float interval,
                  int repeat, float delay, bool paused);
    void unschedule(const std::string& key, SceneNode* target);
    void unscheduleAllForTarget(SceneNode* target);

    void pauseTarget(SceneNode* target);
    void resumeTarget(SceneNode* target);

    // Calls engine-wide hooks every frame before node updates (the action
    // manager is one).
    void addFrameHook(std::function<void(float)> hook);

    void update(float dt);

private:
    struct UpdateEntry {
        SceneNode* target;
        bool paused;
        bool removed;
    };
    struct Timer {
        SceneNode* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        int repeatsLeft;  // -1: forever
        float delay;
        float elapsed;
        bool waitingForDelay;
        bool paused;
        bool removed;
    };

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::vector<std::function<void(float)>> frameHooks_;
    bool updating_ = false;
};
