/*
 * Fades the target's colour channel by channel. Starting stores the current colour in from_, and
 * each update mixes it with the colour kept in the action's arguments.
 */
#include "engine/action/TintTo.h"

#include <cmath>
#include <cstdint>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

TintTo* TintTo::clone() const { return recreate(); }

TintTo* TintTo::reverse() const { return noReverse("TintTo"); }

void TintTo::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float progress) {
    auto channel = [progress](std::uint8_t from, std::uint8_t to) {
        // Rounds to the nearest value where a plain cast would cut off: half-way from 0 to 255 is
        // 127.5, which gives 128.
        return static_cast<std::uint8_t>(std::lround(interpolate(from, to, progress)));
    };
    const auto& [to] = arguments();
    target_->setColor(Color3B(channel(from_.r, to.r), channel(from_.g, to.g), channel(from_.b, to.b)));
}
