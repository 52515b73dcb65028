#pragma once

#include <vector>

#include "engine/action/ActionGroup.h"

// Runs its actions side by side, all starting together; lasts as long as
// the longest.
class Spawn : public ActionGroupOf<Spawn> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    // The reversed actions, side by side; null when one has no reverse.
    Spawn* reverse() const override;
};
