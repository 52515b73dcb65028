#pragma once

#include "engine/action/Action.h"
#include "engine/base/EngineObject.h"

// Runs an action again and again until stopped. It is no finite-time
// action, so it cannot be put in a sequence; it is run on a node directly.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    RepeatForever* clone() const override;
    // Repeats the reversed action; null when it has no reverse.
    RepeatForever* reverse() const override;
    bool isDone() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void step(float dt) override;

private:
    RefPtr<ActionInterval> inner_;
};
