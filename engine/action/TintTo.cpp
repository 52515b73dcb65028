#include "engine/action/TintTo.h"

#include <cmath>
#include <cstdint>

#include "engine/action/ActionHelpers.h"
#include "engine/scene/SceneNode.h"

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleased<TintTo>([&](TintTo& a) { return a.initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

TintTo* TintTo::reverse() const { return noReverse("TintTo"); }

void TintTo::startWithTarget(SceneNode* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float progress) {
    auto channel = [progress](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(interpolate(from, to, progress)));
    };
    target_->setColor(Color3B(channel(from_.r, to_.r), channel(from_.g, to_.g), channel(from_.b, to_.b)));
}
