#pragma once

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

// Changes its target's opacity from its value at the start to the given
// opacity.
class FadeTo : public IntervalActionOf<FadeTo, ActionInterval, std::uint8_t> {
public:
    FadeTo* clone() const override;
    // Null: the start is not known before the action runs.
    FadeTo* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void update(float progress) override;

protected:
    float from_ = 0;
};

// Fades to full opacity; its reverse is a FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to transparent; its reverse is a FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};
