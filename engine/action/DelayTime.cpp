/*
 * Has no update of its own; only the duration matters.
 */
#include "engine/action/DelayTime.h"

DelayTime* DelayTime::clone() const { return recreate(); }

DelayTime* DelayTime::reverse() const { return create(duration_); }
