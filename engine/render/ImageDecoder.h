#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

// Turns encoded picture files (PNG) into pixels; the desktop installs one
// backed by its image library. Pictures are decoded off the frame thread
// too, so a decoder must take calls from several threads at once, and says
// what went wrong in `problem` instead of logging it.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) = 0;

    static ImageDecoder* getInstance();
    static void setInstance(std::unique_ptr<ImageDecoder> decoder);
};
