#pragma once

class ItemType;

// Peaches never land beside a crab-apple or an hourglass, nor those beside a
// peach; every other pair of side neighbours is allowed.
bool mayStandBeside(const ItemType& kind, const ItemType& neighbour);
