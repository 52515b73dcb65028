/*
 * Creates sprite frames through createAutoreleased, with a callback that fills in the fields; the
 * short form passes through the long one.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/CreateAutoreleased.h"

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // An untrimmed frame: no offset, and the rectangle's own size as the original.
    return create(texture, rect, false, Point::kZero, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    return createAutoreleased(new SpriteFrame(), [&](SpriteFrame& frame) {
        frame.texture_ = texture;
        frame.rect_ = rect;
        frame.rotated_ = rotated;
        frame.offset_ = offset;
        frame.originalSize_ = originalSize;
        return true;
    });
}
