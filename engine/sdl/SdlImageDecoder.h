#pragma once

#include "engine/render/ImageDecoder.h"
#include "engine/render/PngDecoder.h"

// Decodes pictures into RGBA rows from the top: the content's own kind of
// PNG with PngDecoder, on any thread; anything else (other PNGs, and
// whatever else SDL2_image reads) with SDL2_image on the frame thread only,
// since it loads its format libraries on first use and keeps its errors
// per thread.
class SdlImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) override;
    bool decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) override;

private:
    PngDecoder png_;
};
