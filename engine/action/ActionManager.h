#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineObject.h"

class Action;
class SceneNode;

// Runs every node's actions once a frame. Holds a reference to each running
// action and to each target that has actions, so a node removed without
// clean-up finishes what it was doing.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, SceneNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(SceneNode* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, SceneNode* target);
    Action* getActionByTag(int tag, const SceneNode* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const SceneNode* target) const;

    void pauseTarget(SceneNode* target);
    void resumeTarget(SceneNode* target);
    bool isTargetPaused(const SceneNode* target) const;

    void update(float dt);

private:
    struct Entry {
        SceneNode* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
    };
    Entry* find(const SceneNode* target) const;
    void removeActionAt(Entry& entry, std::size_t index);
    void deleteEntryIfEmpty(const SceneNode* target);

    std::unordered_map<const SceneNode*, Entry*> entries_;
    std::vector<Entry*> order_;
    std::vector<SceneNode*> scratchTargets_;
    bool updating_ = false;
};
