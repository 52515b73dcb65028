/*
 * Turns drawing into a queued command: draw() stores the renderer and transform in the node, and
 * the command later calls onDrawCallback(), whose vertices return through drawVertices(). Colour
 * and opacity are read at that later moment.
 */
#include "common/PathNode.h"

#include "engine/render/Renderer.h"

void PathNode::draw(Renderer& renderer, const AffineTransform& transform) {
    renderer_ = &renderer;
    drawTransform_ = transform;
    // Capturing only `this` keeps the command free of heap storage.
    renderer.addCustomCommand(getGlobalZOrder(), [this] { onDrawCallback(); });
}

Color3B PathNode::getReverseColor() const {
    const Color3B& c = getDisplayedColor();
    auto complement = [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); };
    return Color3B(complement(c.r), complement(c.g), complement(c.b));
}

void PathNode::reverseColor() { setColor(getReverseColor()); }

void PathNode::drawVertices(PrimitiveMode mode, const Point* vertices, std::size_t count) const {
    if (!renderer_) return;
    const Color3B& c = getDisplayedColor();
    // Channels go from bytes to fractions, so 51 becomes 0.2.
    Color4F color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f);
    renderer_->drawPrimitives(mode, vertices, count, color, drawTransform_);
}
