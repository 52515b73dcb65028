#include "common/Shaker.h"

#include "common/GameAssert.h"

Shaker::~Shaker() = default;

bool Shaker::update(float /*dt*/) { return true; }

void Shaker::play() {}

void Shaker::stop(bool /*immediately*/) {}

bool Shaker::isFinished() const { return true; }

Point Shaker::getDeltaPosition() const { return Point::kZero; }

Shaker* Shaker::clone() const {
    // A fixed line, so the logged text stays the same when this file changes.
    checkAssert(false, "clone() not be supported!", GAME_SOURCE("common/Shaker"), "clone", 25);
    return nullptr;
}
