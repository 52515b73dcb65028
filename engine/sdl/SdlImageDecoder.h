#pragma once

#include "engine/render/ImageDecoder.h"

// Decodes pictures (PNG, and whatever else SDL2_image reads) into RGBA rows
// from the top. SDL2_image loads its format libraries on first use.
class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, Image& out) override;
};
