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

namespace {
using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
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

void putChunk(Bytes& png, const char* type, const std::uint8_t* data, std::size_t size) {
    putBigEndian(png, static_cast<std::uint32_t>(size));
    std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data, data + size);
    putBigEndian(png, crc32(&png[start], size + 4));
}

Bytes storedZlib(const std::uint8_t* raw, std::size_t size) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        std::size_t n = size - at < 65535 ? size - at : 65535;
        out.insert(out.end(), {static_cast<std::uint8_t>(at + n == size), static_cast<std::uint8_t>(n),
                               static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                               static_cast<std::uint8_t>(~n >> 8)});
        out.insert(out.end(), raw + at, raw + at + n);
        at += n;
    } while (at < size);
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + raw[i]) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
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
