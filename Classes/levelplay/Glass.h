#pragma once

#include "engine/scene/SceneNode.h"

class InputEvent;
class Touch;

// An invisible pane that swallows every touch beginning inside its content
// rectangle while it and all its ancestors are visible.
class Glass : public SceneNode {
public:
    static Glass* create();
    bool init() override;
    bool onTouchBegan(Touch* touch, InputEvent* event);
};
