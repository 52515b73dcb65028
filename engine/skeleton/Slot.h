#pragma once

#include "engine/base/Color.h"

// A slot's current colour and shown attachment (-1: none).
struct Slot {
    Color4F color;
    int attachment = -1;
};
