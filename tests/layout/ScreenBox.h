#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

// Where things are drawn, in screen (design) space: what a player sees, not
// where the code says a node stands.
namespace ScreenBox {

inline bool isEmpty(const Rect& r) { return !(r.size.width > 0) || !(r.size.height > 0); }

inline Rect unite(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    float right = std::max(a.getMaxX(), b.getMaxX()), top = std::max(a.getMaxY(), b.getMaxY());
    return Rect(left, bottom, right - left, top - bottom);
}

// Boxes that merely touch, or share less than a hundredth of a point, do not overlap.
inline bool overlap(const Rect& a, const Rect& b) {
    constexpr float slack = 0.01f;
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > slack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > slack;
}

inline bool inside(const Rect& inner, const Rect& outer) {
    constexpr float slack = 0.01f;
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

inline std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[x %.1f..%.1f, y %.1f..%.1f]", r.getMinX(), r.getMaxX(), r.getMinY(),
                  r.getMaxY());
    return text;
}

// The bounding box of a rectangle of `node`'s space, carried to the screen.
inline Rect toScreen(const SceneNode* node, const Rect& local) {
    AffineTransform t = node->getNodeToWorldTransform();
    Rect out;
    const Point corners[] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    for (const Point& corner : corners) out = unite(out, Rect(t.apply(corner), Size(0.001f, 0.001f)));
    return out;
}

inline Rect quadBox(const TexturedQuad& quad) {
    Rect out;
    for (const TexturedVertex& v : quad.corners) out = unite(out, Rect(v.position, Size(0.001f, 0.001f)));
    return out;
}

// What the node itself draws (not its children): a label its text's box,
// a bar its whole picture, a sprite its trimmed picture, a skeleton its
// attachments as posed now. Empty for a node that draws nothing.
inline Rect ownPicture(SceneNode* node) {
    if (auto* label = dynamic_cast<Label*>(node)) {
        if (label->getString().empty()) return Rect::kZero;
        const Size& size = label->getContentSize();
        return toScreen(label, Rect(0, 0, size.width, size.height));
    }
    if (auto* bar = dynamic_cast<ProgressTimer*>(node))
        return bar->getSprite() ? toScreen(bar, quadBox(bar->getSprite()->getQuad())) : Rect::kZero;
    if (auto* sprite = dynamic_cast<Sprite*>(node))
        return sprite->getTexture() ? toScreen(sprite, quadBox(sprite->getQuad())) : Rect::kZero;
    if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node)) {
        Rect inParent = skeleton->getSkeletonBoundingBox();
        if (isEmpty(inParent)) return Rect::kZero;
        return skeleton->getParent() ? toScreen(skeleton->getParent(), inParent) : inParent;
    }
    return Rect::kZero;
}

// What the node and its visible descendants draw.
inline Rect drawn(SceneNode* node) {
    if (!node->isVisible() || node->getOpacity() == 0) return Rect::kZero;
    Rect out = ownPicture(node);
    for (SceneNode* child : node->getChildren()) out = unite(out, drawn(child));
    return out;
}

}  // namespace ScreenBox
