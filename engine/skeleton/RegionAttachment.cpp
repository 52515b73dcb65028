/*
 * Turns an atlas region into the four corners and texture coordinates of an attachment. Both
 * arrays use the same corner order, so index i means the same corner of the picture in each.
 */
#include "engine/skeleton/RegionAttachment.h"

void RegionAttachment::place(const AffineTransform& placement, const Size& size, const AtlasRegion& region,
                             const AtlasPage& atlasPage) {
    page = region.page;

    // The rectangle stands for the untrimmed picture; only the kept part is drawn.
    float unitX = size.width / static_cast<float>(region.originalWidth);
    float unitY = size.height / static_cast<float>(region.originalHeight);
    // Offsets are in original pixels and are scaled to the attachment's size. With a width of 100
    // for 50 original pixels, an offset of 5 and a kept width of 40 run from -40 to 40.
    float left = -size.width / 2 + static_cast<float>(region.offsetX) * unitX;
    float right = left + static_cast<float>(region.width) * unitX;
    // Page pixels count downwards but the bone's space has y up, so the vertical offset is
    // subtracted from the top edge.
    float top = size.height / 2 - static_cast<float>(region.offsetY) * unitY;
    float bottom = top - static_cast<float>(region.height) * unitY;
    const Point local[kCorners] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < kCorners; ++i) corners[i] = placement.apply(local[i]);

    float pageWidth = static_cast<float>(atlasPage.width);
    float pageHeight = static_cast<float>(atlasPage.height);
    float x0 = static_cast<float>(region.x) / pageWidth;
    float y0 = static_cast<float>(region.y) / pageHeight;
    // On the page a rotated region has its width and height swapped.
    float x1 = static_cast<float>(region.x + (region.rotated ? region.height : region.width)) / pageWidth;
    float y1 = static_cast<float>(region.y + (region.rotated ? region.width : region.height)) / pageHeight;
    // Stored turned clockwise, the upright bottom-left sits at the stored
    // top-left and the upright top-left at the stored top-right.
    const Point upright[kCorners] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    const Point turned[kCorners] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const Point* uv = region.rotated ? turned : upright;
    for (int i = 0; i < kCorners; ++i) {
        u[i] = uv[i].x;
        v[i] = uv[i].y;
    }
}
