#include "common/Shaker.h"

#include <cstdlib>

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

float Shaker::random() { return static_cast<float>(lrand48()) / 2147483648.0f; }
