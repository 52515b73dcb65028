// PNG pictures. Mutated bytes nearly always break a chunk's checksum, and
// mutated image data its zlib checksum, so the first byte chooses how the
// rest is given to the decoder:
//   0: the file as it is;
//   1: the file with every chunk's checksum made right;
//   2: a picture put together here: the 13 bytes of its IHDR, a count and
//      that many palette colours (3 bytes each), a count and that many
//      tRNS bytes, then the filtered rows, stored uncompressed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/PngDecoder.h"
#include "tests/support/PngChunks.h"

namespace {
using png::Bytes;
using png::crc32;
using png::putChunk;
using png::storedZlib;

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void putBigEndianAt(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void repairChecksums(Bytes& png) {
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = readBigEndian(&png[at]);
        if (length > png.size() - at - 12) return;
        putBigEndianAt(&png[at + 8 + length], crc32(&png[at + 4], 4 + std::size_t{length}));
        at += 12 + std::size_t{length};
    }
}

// Mode 2; an empty result when the input is too short for its parts.
Bytes assemble(const std::uint8_t* data, std::size_t size) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 13) return {};
    putChunk(png, "IHDR", data, 13);
    std::size_t at = 13;
    const char* parts[2] = {"PLTE", "tRNS"};
    for (int part = 0; part < 2; ++part) {
        if (at >= size) return {};
        std::size_t length = std::size_t{data[at++]} * (part == 0 ? 3 : 1);
        if (length > size - at) return {};
        if (length > 0) putChunk(png, parts[part], data + at, length);
        at += length;
    }
    Bytes stream = storedZlib(data + at, size - at);
    putChunk(png, "IDAT", stream.data(), stream.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Bytes png;
    switch (data[0] % 3) {
        case 0: png.assign(data + 1, data + size); break;
        case 1:
            png.assign(data + 1, data + size);
            repairChecksums(png);
            break;
        default: png = assemble(data + 1, size - 1);
    }
    ReadResult<Image> read = PngDecoder::read(png);
    if (!read) {
        FUZZ_CHECK(!read.getError().empty());
        return 0;
    }
    // The texture cache uploads exactly width x height RGBA pixels.
    const Image& image = read.getValue();
    FUZZ_CHECK(image.width > 0 && image.height > 0);
    FUZZ_CHECK(static_cast<std::uint32_t>(image.width) <= PngDecoder::kMaxSide);
    FUZZ_CHECK(static_cast<std::uint32_t>(image.height) <= PngDecoder::kMaxSide);
    FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4);
    return 0;
}
