/*
 * Steps the actions of each node once per update, taking the nodes in the order they got their
 * entries. The map finds a node's entry and order_ fixes the sequence; both point at the same
 * Entry, so they must change together. Removing an action only empties its slot, which keeps
 * indexes valid while update walks the list. Empty slots and empty entries are cleared by
 * deleteEntryIfEmpty, which does nothing until the pass is over.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneNode.h"

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const SceneNode* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, SceneNode* target, bool paused) {
    if (!action || !target) {
        logError("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        // The paused argument counts only for a target without an entry; a later action joins in
        // whatever state the entry already has.
        entry->paused = paused;
        // Balanced by the release at the end of deleteEntryIfEmpty.
        target->retain();
        entries_[target] = entry;
        order_.push_back(entry);
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    entry.actions[index] = nullptr;  // compacted after the frame's pass
    action->release();
}

void ActionManager::removeAllActionsFromTarget(SceneNode* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (Action* action = entry->actions[i]) {
            // removeActionAt drops the manager's reference, perhaps the last one, so this extra
            // one keeps the action alive through stop().
            action->retain();
            removeActionAt(*entry, i);
            action->stop();
            action->release();
        }
    }
    deleteEntryIfEmpty(target);
}

void ActionManager::removeAllActions() {
    // The targets are copied first because each removal can erase an entry from order_.
    std::vector<SceneNode*> targets;
    for (Entry* e : order_) targets.push_back(e->target);
    for (SceneNode* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] == action) {
            action->retain();
            removeActionAt(*entry, i);
            action->stop();
            action->release();
            break;
        }
    }
    deleteEntryIfEmpty(entry->target);
}

// Removes only the first action with this tag, in the order they were added; others with the same
// tag keep running.
void ActionManager::removeActionByTag(int tag, SceneNode* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
        if (action && action->getTag() == tag) {
            action->retain();
            removeActionAt(*entry, i);
            action->stop();
            action->release();
            break;
        }
    }
    deleteEntryIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, const SceneNode* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const SceneNode* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    // Slots emptied during a pass stay in the list until its end, so the list's size would count
    // too many.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(SceneNode* target) {
    // A target without an entry has nowhere to keep the flag, so pausing it has no effect on
    // actions added later.
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(SceneNode* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const SceneNode* target) const {
    Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::deleteEntryIfEmpty(const SceneNode* target) {
    // While the frame's pass runs, empty entries are dropped at its end.
    if (updating_) return;
    Entry* entry = find(target);
    if (!entry) return;
    // With a live action left, the entry stays and only its empty slots are squeezed out.
    if (std::any_of(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; })) {
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr), entry->actions.end());
        return;
    }
    entries_.erase(target);
    order_.erase(std::remove(order_.begin(), order_.end(), entry), order_.end());
    SceneNode* node = entry->target;
    delete entry;
    // Released last, since this may destroy the node; by now neither the map nor order_ refers to
    // it.
    node->release();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries created during the pass start stepping next frame.
    std::size_t entryCount = order_.size();
    for (std::size_t e = 0; e < entryCount; ++e) {
        Entry* entry = order_[e];
        if (entry->paused) continue;
        // Counted before the loop, so an action added to this target during the pass takes its
        // first step next frame.
        std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            // The step may remove this very action, so it is held until the checks after it are
            // done.
            action->retain();
            action->step(dt);
            // If the step removed the action, its slot is empty by now and it has already been
            // stopped; the comparison keeps it from being stopped twice.
            if (entry->actions[i] == action && action->isDone()) {
                removeActionAt(*entry, i);
                action->stop();
            }
            action->release();
            // A step can pause its own target; the remaining actions then wait until it is
            // resumed.
            if (entry->paused) break;
        }
    }
    updating_ = false;

    // Copied because deleteEntryIfEmpty erases from order_. The pointers serve only as lookup keys
    // there, so a target whose entry is already gone is skipped.
    scratchTargets_.clear();
    for (Entry* entry : order_) scratchTargets_.push_back(entry->target);
    for (SceneNode* target : scratchTargets_) deleteEntryIfEmpty(target);
}
