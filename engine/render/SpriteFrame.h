#pragma once

#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

// A named rectangle of a texture; a trimmed frame remembers where it sat in
// its untrimmed picture.
class SpriteFrame : public EngineObject {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    // In texture pixels; for a rotated frame, the size is the unrotated one.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed rectangle relative to the untrimmed centre, y up.
    const Point& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
};
