/*
 * Answers for an empty area: no point inside, nothing to draw.
 */
#include "tutorials/Shape.h"

bool Shape::containPoint(const Point&) const { return false; }

SceneNode* Shape::getNode(const Color3B&, std::uint8_t) const { return nullptr; }
