#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

// Hides and shows its target `times` times over the duration; when it stops,
// early or at the end, the target gets back the visibility it had at the
// start.
class Blink : public IntervalActionOf<Blink, ActionInterval, int> {
public:
    // False (logged) for fewer than one blink.
    bool initWithDuration(float duration, int times);
    Blink* clone() const override;
    // Blinking has no direction: the same blink.
    Blink* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

private:
    bool wasVisible_ = true;
};
