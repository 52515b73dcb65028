#pragma once

#include "engine/action/Action.h"
#include "engine/base/EngineObject.h"

// Runs an interval action with its progress bent by a curve. Every curve
// keeps 0 at 0 and 1 at 1, so an eased move still lands exactly on its
// target.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ActionEase* clone() const override;
    // The reversed action with the curve played backwards in time, so an
    // eased move and its reverse go the same path at the same speeds. Null
    // when the inner action has no reverse.
    ActionEase* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Eased progress for linear progress t in 0..1.
    virtual float ease(float t) const = 0;

protected:
    // A new ease of the same kind (and rate) around `action`.
    virtual ActionEase* createAround(ActionInterval* action) const = 0;

private:
    RefPtr<ActionInterval> inner_;
    bool backwards_ = false;
};
