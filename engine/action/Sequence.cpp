#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/action/ActionHelpers.h"

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>([&](Sequence& a) { return a.initWithActions(actions); });
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) { return create({first, second}); }

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return ActionGroup::initWithActions(actions, Layout::OneAfterAnother, "Sequence");
}

Sequence* Sequence::clone() const { return create(clonedActions()); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedActions(reversed)) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}
