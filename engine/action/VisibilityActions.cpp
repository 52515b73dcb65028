/*
 * Sets or flips the target's visible flag in a single update. The creates share one helper, whose
 * init step has nothing to do and succeeds.
 */
#include "engine/action/VisibilityActions.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

namespace {
template <typename T>
T* createPlain() {
    return createAutoreleased<T>([](T&) { return true; });
}
}  // namespace

Show* Show::create() { return createPlain<Show>(); }

Show* Show::clone() const { return create(); }

// The reverse does not remember the earlier state: a node that was already visible before Show
// ends up hidden after the reverse.
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) { target_->setVisible(true); }

Hide* Hide::create() { return createPlain<Hide>(); }

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return createPlain<ToggleVisibility>(); }

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

// A second toggle restores the flag, so the action serves as its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

void ToggleVisibility::update(float) { target_->setVisible(!target_->isVisible()); }
