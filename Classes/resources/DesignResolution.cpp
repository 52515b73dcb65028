/*
 * Sorts a screen into one of five design sizes by how far its height-to-width ratio lies from the
 * base, 960 / 540 or about 1.778. choose only computes; apply feeds it the director's frame size,
 * then sets the result and the tablet flag.
 */
#include "resources/DesignResolution.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

bool l_bDesignForTablets = false;

namespace {
constexpr float kBaseWidth = 540;
constexpr float kBaseHeight = 960;
}  // namespace

DesignResolution::Choice DesignResolution::choose(const Size& frame) {
    // A frame with no shape has no ratio; the base design is the safe answer.
    if (!(frame.width > 0) || !(frame.height > 0) || !std::isfinite(frame.width) || !std::isfinite(frame.height)) {
        logDebug("Frame size %gx%g has no shape; using the base design", frame.width, frame.height);
        return {1, kBaseWidth, kBaseHeight, ResolutionPolicy::NoBorder, false};
    }
    const float ratio = frame.height / frame.width;
    const float d = ratio - kBaseHeight / kBaseWidth;
    if (std::fabs(d) <= 0.05f) return {1, kBaseWidth, kBaseHeight, ResolutionPolicy::NoBorder, false};
    if (d > 0 && d <= 0.185f) {
        // The height grows with the difference: a 1080 x 2040 frame has d of about 0.111, giving
        // about 63 extra and a height near 1023.
        const float extra = kBaseHeight * d * 0.11f / 0.185f;
        return {2, kBaseWidth, kBaseHeight + extra, ResolutionPolicy::FixedHeight, false};
    }
    if (d > -0.2778f && d < 0) {
        // An 800 x 1280 frame has d of about -0.178, giving a width near 602.
        const double width = 540.0 + 540.0 * std::fabs(static_cast<double>(d)) * static_cast<double>(0.18f) /
                                         static_cast<double>(0.2777f);
        return {3, static_cast<float>(width), kBaseHeight, ResolutionPolicy::FixedWidth, false};
    }
    if (d > 0) return {4, 520, 1060, ResolutionPolicy::ShowAll, false};
    return {5, 640, 960, ResolutionPolicy::NoBorder, true};
}

DesignResolution::Choice DesignResolution::apply() {
    Director& director = Director::getInstance();
    const Choice choice = choose(director.getFrameSize());
    director.setDesignResolutionSize(choice.width, choice.height, choice.policy);
    // Only raised here, never cleared by a later call.
    if (choice.forTablets) l_bDesignForTablets = true;
    return choice;
}
