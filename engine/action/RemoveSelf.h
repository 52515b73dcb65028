#pragma once

#include "engine/action/Action.h"

// Removes its target from its parent, stopping the target's actions and
// scheduled calls (this one's sequence included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    // Null: a removal cannot be undone.
    RemoveSelf* reverse() const override;
    void update(float progress) override;
};
