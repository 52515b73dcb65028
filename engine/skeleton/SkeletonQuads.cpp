/*
 * Turns a posed skeleton into vertices ready to draw and measures their extent. build walks the
 * slots in order, blends their colours and pushes each attachment's four corners through its
 * bone's transform; getBounds then reads whatever the last build left behind.
 */
#include "engine/skeleton/SkeletonQuads.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

void SkeletonQuads::build(const Skeleton& skeleton, const AffineTransform& transform, const Color4B& tint) {
    quads_.clear();
    pages_.clear();
    const SkeletonData& data = *skeleton.getData();
    const Color4F& whole = skeleton.getColor();
    float tintR = tint.r / 255.0f, tintG = tint.g / 255.0f, tintB = tint.b / 255.0f, tintA = tint.a / 255.0f;
    for (std::size_t i = 0; i < skeleton.getSlots().size(); ++i) {
        const Slot& slot = skeleton.getSlots()[i];
        if (slot.attachment < 0) continue;
        Color4F color(slot.color.r * whole.r * tintR, slot.color.g * whole.g * tintG, slot.color.b * whole.b * tintB,
                      slot.color.a * whole.a * tintA);
        // The test is on the converted byte, so an alpha too small to show in eight bits also
        // drops the slot. Slot alpha 0.5 under tint alpha 128 gives about 0.25 and stays.
        Color4B vertexColor = color.toColor4B();
        if (vertexColor.a == 0) continue;

        const RegionAttachment& attachment = data.getAttachments()[static_cast<std::size_t>(slot.attachment)];
        const Bone& bone = skeleton.getBones()[static_cast<std::size_t>(data.getSlots()[i].bone)];
        // Corners are in the bone's space: bone.world applies first, then the output transform.
        AffineTransform toOutput = transform * bone.world;
        TexturedQuad quad;
        for (int c = 0; c < RegionAttachment::kCorners; ++c) {
            TexturedVertex& vertex = quad.corners[c];
            vertex.position = toOutput.apply(attachment.corners[c]);
            vertex.color = vertexColor;
            vertex.u = attachment.u[c];
            vertex.v = attachment.v[c];
        }
        // Both lists grow together, keeping quad and page indices equal.
        quads_.push_back(quad);
        pages_.push_back(attachment.page);
    }
}

Rect SkeletonQuads::getBounds() const {
    if (quads_.empty()) return Rect::kZero;
    // Starting from a real corner, not from zero, keeps the origin out of the bounds: corners
    // spanning x 10 to 30 give a width of 20, not 30.
    Point low = quads_.front().corners[0].position, high = low;
    for (const TexturedQuad& quad : quads_) {
        for (const TexturedVertex& vertex : quad.corners) {
            low.x = std::min(low.x, vertex.position.x);
            low.y = std::min(low.y, vertex.position.y);
            high.x = std::max(high.x, vertex.position.x);
            high.y = std::max(high.y, vertex.position.y);
        }
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}
