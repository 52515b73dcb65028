#pragma once

#include "engine/action/Action.h"

// Hides and shows its target `times` times over the duration; when it stops,
// early or at the end, the target gets back the visibility it had at the
// start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool initWithDuration(float duration, int times);
    Blink* clone() const override;
    // Blinking has no direction: the same blink.
    Blink* reverse() const override;
    void startWithTarget(SceneNode* target) override;
    void stop() override;
    void update(float progress) override;

private:
    int times_ = 1;
    bool wasVisible_ = true;
};
