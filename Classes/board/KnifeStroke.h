#pragma once

#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class Direction;
class Item;
class Knife;

// One drag of a knife, from pick-up to release: the knife, the way it goes,
// the stretch of its line it may cover and what it has cut on the way.
struct KnifeStroke {
    // Null while no knife is in the hand.
    Knife* knife = nullptr;
    // World location of the previous move; short first moves add up from it.
    Point lastTouch;
    // Null until the drag has shown a way.
    const Direction* direction = nullptr;
    // The cell along the line where the knife was last counted as being.
    int lineIndex = 0;
    // The reachable stretch of the line, in board space.
    float minimum = 0;
    float maximum = 0;
    // The blocked sound plays once until the knife turns.
    bool soundArmed = false;
    // The knife first, then each item as it is cut.
    std::vector<RefPtr<Item>> cutItems;
};
