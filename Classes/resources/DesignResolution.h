#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ResolutionPolicy.h"

// Set by start-up when the screen is as wide as a tablet's; the title screen,
// the map pages and the play screen then pick their tablet pictures.
extern bool l_bDesignForTablets;

// Picks the design size for the screen's shape, from the 540 × 960 base.
class DesignResolution {
public:
    struct Choice {
        int rule;  // 1 to 5
        float width;
        float height;
        ResolutionPolicy policy;
        bool forTablets;
    };

    DesignResolution() = delete;

    static Choice choose(const Size& frame);
    // Chooses for the director's frame size, sets it and the tablet flag.
    static Choice apply();
};
