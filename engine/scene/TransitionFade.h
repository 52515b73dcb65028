#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

// The outgoing scene fades into a solid colour in the first half of the
// duration; the incoming scene appears out of it in the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::kBlack);
    bool initWithDuration(float duration, Scene* incoming, const Color3B& color);

protected:
    void startEffects() override;

private:
    void showIncoming();
};
