#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ReadResult.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"

// Reads every kind of PNG into RGBA rows from the top: grey, grey with
// alpha, RGB, palette and RGBA, 1 to 16 bits a sample, interlaced or not,
// with the transparency of a tRNS chunk. Samples of 16 bits keep their high
// byte; gamma and colour-space chunks are skipped, as are all ancillary
// chunks. Every checksum is checked and anything damaged or unknown to it
// refused with the reason. It inflates with libdeflate; a build without it
// refuses every picture, and the desktop then decodes with SDL2_image.
// It keeps no state, so any thread may use it at any time.
class PngDecoder : public ImageDecoder {
public:
    // Larger pictures are refused: no texture takes them, and their pixels
    // would not fit a phone's memory.
    static const std::uint32_t kMaxSide = 16384;
    static const std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

    static bool canInflate();
    static ReadResult<Image> read(const std::vector<std::uint8_t>& bytes);

    bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) override;
    bool decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) override;
};
