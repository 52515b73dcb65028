#pragma once

#include "engine/scene/SceneNode.h"

// The bright segment drawn between two linked items. It stands on the first
// item and its picture, drawn pointing east, is turned towards the second.
class ItemConnector : public SceneNode {
public:
    static ItemConnector* createItemConnector(const Point& from, const Point& to);

private:
    bool init(const Point& from, const Point& to);
};
