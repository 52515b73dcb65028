#include "engine/action/DelayTime.h"

#include "engine/action/ActionHelpers.h"

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>([&](DelayTime& a) { return a.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }
