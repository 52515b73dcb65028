#pragma once

#include <cstddef>

#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneNode.h"

// A node that draws plain geometry in one flat colour: its displayed colour
// at its displayed opacity. Subclasses hand their vertices, in the node's
// own space (origin at the lower-left corner), to drawVertices() from
// onDrawCallback(), which runs while the frame is drawn.
class PathNode : public SceneNode {
public:
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // The complement of the displayed colour, each channel 255 minus its value.
    virtual Color3B getReverseColor() const;
    virtual void reverseColor();

protected:
    virtual void onDrawCallback() = 0;
    // Only valid inside onDrawCallback().
    void drawVertices(PrimitiveMode mode, const Point* vertices, std::size_t count) const;

private:
    Renderer* renderer_ = nullptr;
    AffineTransform drawTransform_;
};
