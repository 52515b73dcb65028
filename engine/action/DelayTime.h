#pragma once

#include "engine/action/Action.h"
#include "engine/action/IntervalActionOf.h"

// Waits; used between the steps of a sequence.
class DelayTime : public IntervalActionOf<DelayTime, ActionInterval> {
public:
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};
