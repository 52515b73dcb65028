/*
 * Hands its list to ActionGroup to be laid out end to end, and builds copies and reverses from new
 * lists of actions.
 */
#include "engine/action/Sequence.h"

#include <algorithm>


bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return ActionGroup::initWithActions(actions, Layout::OneAfterAnother, "Sequence");
}

Sequence* Sequence::clone() const { return create(clonedActions()); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedActions(reversed)) return nullptr;
    // Undoing A then B takes B's reverse first and A's second.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}
