#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

// Turns encoded picture files (PNG) into pixels; the desktop installs one
// backed by its image library.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual bool decode(const std::vector<std::uint8_t>& bytes, Image& out) = 0;

    static ImageDecoder* getInstance();
    static void setInstance(std::unique_ptr<ImageDecoder> decoder);
};
