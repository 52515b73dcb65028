#pragma once

#include "engine/scene/SceneNode.h"

// A full-screen container placed at its lower-left corner.
class Layer : public SceneNode {
public:
    static Layer* create();
    bool init() override;
};
