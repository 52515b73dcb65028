/*
 * Detaches the target from its parent when the action is updated.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

RemoveSelf* RemoveSelf::create() {
    return createAutoreleased<RemoveSelf>([](RemoveSelf&) { return true; });
}

RemoveSelf* RemoveSelf::clone() const { return create(); }

RemoveSelf* RemoveSelf::reverse() const { return noReverse("RemoveSelf"); }

// This has to stay the last use of target_, since the cleanup also stops this action.
void RemoveSelf::update(float) { target_->removeFromParentAndCleanup(true); }
