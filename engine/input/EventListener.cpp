/*
 * Creates both listener kinds through createAutoreleased and looks up claims by pointer, so a
 * touch is matched by object, not by id.
 */
#include "engine/input/EventListener.h"

#include <algorithm>

#include "engine/base/CreateAutoreleased.h"

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased(new EventListenerKeyboard()); }
