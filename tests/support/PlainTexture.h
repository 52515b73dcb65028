#pragma once

#include <cstddef>

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

// A white, opaque texture of that size, for nodes that only need some picture.
inline Texture* plainTexture(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<std::size_t>(w * h * 4), 255);
    return Texture::createWithImage(image, "plain", Director::getInstance().getRenderBackend());
}
