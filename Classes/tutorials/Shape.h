#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

class SceneNode;

// An area that answers whether a point lies in it; the touch filter of the
// tutorials is made of these. The base shape is empty.
class Shape : public EngineObject {
public:
    ~Shape() override = default;

    virtual bool containPoint(const Point& p) const;
    // A visible picture of the area, to see where touches may go; null for
    // the empty shape.
    virtual SceneNode* getNode(const Color3B& color, std::uint8_t opacity) const;
};
