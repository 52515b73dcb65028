#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

// The pictures the content is made of: 8-bit RGBA PNG, not interlaced.
// Inflating with libdeflate and unfiltering in the picture's own buffer, it
// decodes them about twice as fast as the general image library. Any other
// kind of PNG, and any file it doubts (a bad checksum, a stray chunk), it
// declines, so the general decoder gives its own verdict; built without
// libdeflate, it declines everything.
// It keeps no state, so any thread may use it at any time.
class PngDecoder {
public:
    bool decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) const;
};
