#include "common/Shaker.h"

#include "common/GameAssert.h"

Shaker::~Shaker() = default;

bool Shaker::update(float /*dt*/) { return true; }

void Shaker::play() {}

void Shaker::stop(bool /*immediately*/) {}

bool Shaker::isFinished() const { return true; }

Point Shaker::getDeltaPosition() const { return Point::ZERO; }

Shaker* Shaker::clone() const {
    // The line number is the one field reports of this assertion carry.
    checkAssert(false, "clone() not be supported!", GAME_SOURCE("common/Shaker"), "clone", 25);
    return nullptr;
}
