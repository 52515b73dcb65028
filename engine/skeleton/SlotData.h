#pragma once

#include <string>

#include "engine/base/Color.h"

// A slot's setup pose. Slots are listed in draw order, back to front.
struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index in the skeleton's attachments; -1 shows nothing
    Color4F color;
};
