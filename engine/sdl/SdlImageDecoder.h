#pragma once

#include <mutex>

#include "engine/render/PngDecoder.h"

// Decodes pictures into RGBA rows from the top: the content's own kind of
// PNG with PngDecoder, anything else (other PNGs, and whatever else SDL2_image
// reads) with SDL2_image, one call at a time, since it loads its format
// libraries on first use.
class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) override;

private:
    PngDecoder png_;
    std::mutex imageLibrary_;
};
