#include "engine/action/Spawn.h"

#include "engine/action/ActionHelpers.h"

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>([&](Spawn& a) { return a.initWithActions(actions); });
}

Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) { return create({first, second}); }

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return ActionGroup::initWithActions(actions, Layout::SideBySide, "Spawn");
}

Spawn* Spawn::clone() const { return create(clonedActions()); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedActions(reversed)) return nullptr;
    return create(reversed);
}
