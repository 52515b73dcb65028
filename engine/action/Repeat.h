#pragma once

#include "engine/action/Action.h"
#include "engine/base/EngineObject.h"

// Runs an action `times` times in a row; each run starts afresh from where
// the last one left the target.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, int times);
    bool initWithAction(FiniteTimeAction* action, int times);
    Repeat* clone() const override;
    // Repeats the reversed action; null when it has no reverse.
    Repeat* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    int times_ = 1;
    int completed_ = 0;
};
