#pragma once

#include "common/PathNode.h"

// A flat-colour node that covers an area and can say whether a point lies
// in it.
class ShapeNode : public PathNode {
public:
    // p in the node's own coordinates, inside its content rectangle, edges
    // included.
    virtual bool containsPoint(const Point& p) const;
};
