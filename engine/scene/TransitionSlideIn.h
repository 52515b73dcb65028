#pragma once

#include "engine/scene/TransitionScene.h"

// The incoming scene slides in from one side while it pushes the outgoing
// scene out at the other, slowing down towards the end.
class TransitionSlideIn : public TransitionScene {
protected:
    // The side the incoming scene comes from: -1 left, +1 right.
    virtual float entrySide() const = 0;
    void startEffects() override;
};

class TransitionSlideInL : public TransitionSlideIn {
public:
    static TransitionSlideInL* create(float duration, Scene* incoming);

protected:
    float entrySide() const override { return -1; }
};

class TransitionSlideInR : public TransitionSlideIn {
public:
    static TransitionSlideInR* create(float duration, Scene* incoming);

protected:
    float entrySide() const override { return 1; }
};
