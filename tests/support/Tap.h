#pragma once

#include <gtest/gtest.h>

#include "engine/scene/SceneNode.h"
#include "support/Finger.h"

inline Point centreOf(const SceneNode* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Point(size.width / 2, size.height / 2));
}

// Down and up on the node's centre, as a player taps it.
inline void tap(const SceneNode* node) {
    ASSERT_NE(node, nullptr);
    Finger finger(centreOf(node));
}
