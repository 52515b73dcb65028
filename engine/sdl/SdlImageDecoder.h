#pragma once

#include "engine/render/ImageDecoder.h"

// Decodes pictures with SDL2_image into RGBA rows from the top, on the frame
// thread only, since it loads its format libraries on first use and keeps
// its errors per thread. Only a desktop build without libdeflate, where
// PngDecoder reads nothing, uses it.
class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) override;
};
