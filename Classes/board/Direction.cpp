/*
 * Reduces a vector to an angle in degrees, then matches it against quarter sectors, eighth sectors
 * or exact multiples of 45 to pick one of eight shared objects. An id is both the table index and
 * the number of 45-degree steps from east.
 */
#include "board/Direction.h"

#include <cmath>

#include "common/GameAssert.h"

const Direction Direction::EAST(0, "East");
const Direction Direction::EAST_NORTH(1, "East-North");
const Direction Direction::NORTH(2, "North");
const Direction Direction::WEST_NORTH(3, "West-North");
const Direction Direction::WEST(4, "West");
const Direction Direction::WEST_SOUTH(5, "West-South");
const Direction Direction::SOUTH(6, "South");
const Direction Direction::EAST_SOUTH(7, "East-South");

namespace {
// Entry k must have id k, since the lookups index by id and by angle step alike.
const Direction* const kDirections[Direction::kCount] = {
    &Direction::EAST, &Direction::EAST_NORTH, &Direction::NORTH, &Direction::WEST_NORTH,
    &Direction::WEST, &Direction::WEST_SOUTH, &Direction::SOUTH, &Direction::EAST_SOUTH,
};

// Degrees in [0, 360), computed in single precision like every angle rule of the game.
float angleOf(const Point& v) {
    // atan2f gives -180 to 180, so straight down comes out as -90 and becomes 270.
    float a = atan2f(v.y, v.x) * 57.29578f;
    return a < 0 ? a + 360 : a;
}
}  // namespace

const Direction* Direction::getDirection(int id) {
    if (!GAME_ASSERT(id >= 0 && id < kCount, "Direction id out of range", GAME_SOURCE("Direction"))) return nullptr;
    return kDirections[id];
}

const Direction* Direction::getDirection4(const Point& v) {
    float a = angleOf(v);
    if (a < 45) return &EAST;
    if (a < 135) return &NORTH;
    if (a < 225) return &WEST;
    if (a < 315) return &SOUTH;
    return &EAST;
}

const Direction* Direction::getDirection8(const Point& v) {
    // Sector k ends at 22.5 + 45 * k degrees; past the last one it wraps to east.
    float a = angleOf(v);
    for (int id = 0; id < kCount; ++id) {
        // The ends run from 22.5 to 337.5: 100 stops at id 2, north, while 350 passes them all.
        if (a < 22.5f + 45.0f * id) return kDirections[id];
    }
    return &EAST;
}

const Direction* Direction::getDirection(const Point& from, const Point& to) {
    float a = angleOf(to - from);
    for (int id = 0; id < kCount; ++id) {
        // Equal points give angle 0 and so east, the same answer as a step matching nothing.
        if (a == 45.0f * id) return kDirections[id];
    }
    return &EAST;
}
