/*
 * The base hit test looks at the content size alone, not at any drawn outline.
 */
#include "common/ShapeNode.h"

bool ShapeNode::containsPoint(const Point& p) const {
    const Size& size = getContentSize();
    return p.x >= 0 && p.x <= size.width && p.y >= 0 && p.y <= size.height;
}
