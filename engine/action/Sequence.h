#pragma once

#include <vector>

#include "engine/action/ActionGroup.h"

// Runs its actions one after the other; lasts as long as all of them.
class Sequence : public ActionGroupOf<Sequence> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    // The reversed actions in the opposite order; null when one has no reverse.
    Sequence* reverse() const override;
};
