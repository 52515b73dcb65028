#pragma once

#include "engine/base/EngineObject.h"
#include "engine/scene/Scene.h"

// Leads from the running scene to an incoming one over a duration. Both
// scenes are drawn (outgoing first) while it runs; then the director puts
// the incoming scene in place. The outgoing scene gets
// onExitTransitionDidStart when the transition starts and onExit when it
// ends; the incoming one gets onEnter when it starts and
// onEnterTransitionDidFinish when it ends.
//
// Replace the running scene with a transition to start it.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    // Starts what the transition shows, timed by actions on the transition
    // itself (the action manager keeps it alive while they run); they call
    // finish() at the end of the duration.
    virtual void startEffects() = 0;
    // Leaves both scenes at rest and asks the director for the incoming one,
    // which it swaps in before the frame is drawn.
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;

private:
    bool finished_ = false;
};
