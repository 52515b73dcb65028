/*
 * Runs the frame: the hooks first, then node updates, then timers, each in the order they were
 * added. Removal only sets a flag, and update() erases flagged entries at its end, so nodes can
 * schedule and unschedule from inside a callback without shifting the entries being walked. The
 * loops use indices, and counts taken beforehand, because a callback may append to the vectors and
 * move their storage.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/SceneNode.h"

void Scheduler::scheduleUpdate(SceneNode* target, bool paused) {
    for (UpdateEntry& e : updates_) {
        // A removed entry does not count as scheduled, so a node that unschedules and reschedules
        // in one frame gets a fresh entry at the end.
        if (e.target == target && !e.removed) return;
    }
    updates_.push_back({target, paused, false});
}

void Scheduler::unscheduleUpdate(SceneNode* target) {
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.removed = true;
}

bool Scheduler::isUpdateScheduled(const SceneNode* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const UpdateEntry& e) { return e.target == target && !e.removed; });
}

void Scheduler::schedule(std::function<void(float)> callback, SceneNode* target, const std::string& key,
                         float interval, int repeat, float delay, bool paused) {
    // One live timer per key and target: a new one replaces the old one, with its elapsed time and
    // repeats starting over.
    unschedule(key, target);
    // A negative interval becomes 0, which fires every frame. A positive delay replaces the
    // interval for the first firing: delay 2 and interval 0.5 fire after 2 s, then every 0.5 s.
    Timer t{target, key, std::move(callback), interval < 0 ? 0 : interval, repeat, delay, 0, delay > 0, paused, false};
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, SceneNode* target) {
    for (Timer& t : timers_)
        if (t.target == target && t.key == key) t.removed = true;
}

void Scheduler::unscheduleAllForTarget(SceneNode* target) {
    unscheduleUpdate(target);
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
}

// Reaches only entries that already exist; anything scheduled later takes its own paused argument.
// Paused timers keep their elapsed time.
void Scheduler::pauseTarget(SceneNode* target) {
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = true;
    for (Timer& t : timers_)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(SceneNode* target) {
    for (UpdateEntry& e : updates_)
        if (e.target == target) e.paused = false;
    for (Timer& t : timers_)
        if (t.target == target) t.paused = false;
}

void Scheduler::addFrameHook(std::function<void(float)> hook) { frameHooks_.push_back(std::move(hook)); }

void Scheduler::update(float dt) {
    updating_ = true;
    for (auto& hook : frameHooks_) hook(dt);

    // Entries added while updating wait for the next frame; removed ones are
    // skipped now and dropped afterwards.
    std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        // A node may lose its last owner inside its own update.
        SceneNode* target = updates_[i].target;
        target->retain();
        target->update(dt);
        target->release();
    }

    std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].removed || timers_[i].paused) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].waitingForDelay) {
            if (timers_[i].elapsed < timers_[i].delay) continue;
            timers_[i].waitingForDelay = false;
        } else if (timers_[i].elapsed < timers_[i].interval) {
            continue;
        }
        float elapsed = timers_[i].elapsed;
        // The overshoot is dropped, so a timer fires at most once a frame; the callback gets the
        // real time passed instead.
        timers_[i].elapsed = 0;
        // The count is tested before it is lowered: repeat 2 fires three times, with 2, 1 and 0
        // left. A negative count is never lowered, so it goes on.
        bool last = timers_[i].repeatsLeft == 0;
        if (timers_[i].repeatsLeft > 0) --timers_[i].repeatsLeft;
        if (last) timers_[i].removed = true;
        // The callback may schedule more timers, so copy it out first.
        std::function<void(float)> callback = timers_[i].callback;
        SceneNode* target = timers_[i].target;
        target->retain();
        callback(elapsed);
        target->release();
    }

    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }),
                  timers_.end());
    updating_ = false;
}
