#pragma once

#include "engine/scene/SceneNode.h"

// The root of what is on screen; its size is the design size.
class Scene : public SceneNode {
public:
    static Scene* create();
    bool init() override;

    // A scene that leads from one scene to another; the director leaves the
    // life-cycle calls of both to it.
    virtual bool isTransition() const { return false; }
};
