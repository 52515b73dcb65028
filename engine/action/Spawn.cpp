/*
 * Hands its list to ActionGroup to be laid out side by side.
 */
#include "engine/action/Spawn.h"

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return ActionGroup::initWithActions(actions, Layout::SideBySide, "Spawn");
}

Spawn* Spawn::clone() const { return create(clonedActions()); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedActions(reversed)) return nullptr;
    // The order stays as it is, unlike in a sequence, because no action waits for another.
    return create(reversed);
}
