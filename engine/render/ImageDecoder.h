#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

// Turns encoded picture files (PNG) into pixels; the programs install
// PngDecoder. It says what went wrong in `problem` instead of logging it.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // On the frame thread.
    virtual bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) = 0;
    // On worker threads, several at once: what the decoder can do there.
    // False leaves the picture to decode() on the frame thread.
    virtual bool decodeOffFrameThread(const std::vector<std::uint8_t>&, Image&) { return false; }

    static ImageDecoder* getInstance();
    static void setInstance(std::unique_ptr<ImageDecoder> decoder);
};
