#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Atlas.h"

// A picture fixed to a slot's bone: four corners in the bone's space and
// their texture coordinates (v = 0 at the top row of the page).
struct RegionAttachment {
    // Corners bottom-left, bottom-right, top-right, top-left.
    static constexpr int kCorners = 4;

    std::string name;
    int slot = 0;
    int page = 0;
    Point corners[kCorners];
    float u[kCorners] = {};
    float v[kCorners] = {};

    // `placement` maps the attachment's own space (its rectangle of `size`
    // centred on the origin) to the bone's space.
    void place(const AffineTransform& placement, const Size& size, const AtlasRegion& region,
               const AtlasPage& page);
};
