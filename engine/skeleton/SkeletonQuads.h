#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Vertex.h"

class Skeleton;

// The textured quads of a posed skeleton, back to front in slot order, each
// with the atlas page it samples. Buffers are reused from one build to the
// next, so steady drawing does not allocate.
class SkeletonQuads {
public:
    // `transform` maps skeleton space to the output space; `tint` (the
    // node's displayed colour and opacity) multiplies every slot's colour
    // and the skeleton's. Slots showing nothing or fully transparent are
    // left out.
    void build(const Skeleton& skeleton, const AffineTransform& transform, const Color4B& tint);

    const std::vector<TexturedQuad>& getQuads() const { return quads_; }
    // The atlas page index of each quad.
    const std::vector<int>& getPages() const { return pages_; }

    // The smallest rectangle holding every corner; zero when nothing is drawn.
    Rect getBounds() const;

private:
    std::vector<TexturedQuad> quads_;
    std::vector<int> pages_;
};
