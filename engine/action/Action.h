#pragma once

#include "engine/base/EngineObject.h"

class SceneNode;

// Something a node does over time. The action manager starts it on a target,
// steps it every frame with the frame's seconds until isDone(), then stops it.
class Action : public EngineObject {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // A new action doing the opposite, or null when it has none.
    virtual Action* reverse() const = 0;
    virtual bool isDone() const;
    virtual void startWithTarget(SceneNode* target);
    virtual void stop();
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float progress);

    SceneNode* getTarget() const { return target_; }
    void setTarget(SceneNode* target) { target_ = target; }
    SceneNode* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    SceneNode* target_ = nullptr;
    SceneNode* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float duration_ = 0;
};

// Does its work in one update(1) when stepped; it reports done as soon as
// it starts.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;
    bool isDone() const override;
    void step(float dt) override;
};

// Turns elapsed time into progress: update(min(elapsed / duration, 1)),
// with progress 1 at once for a zero duration. Zero-length pieces of a
// sequence finish on their first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;
    bool isDone() const override;
    void startWithTarget(SceneNode* target) override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }

protected:
    // Where an IntervalActionOf hands its arguments to its family; a family
    // that needs more than the duration takes them here.
    template <typename... Args>
    bool initWithArguments(float duration, const Args&...) {
        return initWithDuration(duration);
    }

    float elapsed_ = 0;
};
