/*
 * Every function appends to a growing byte vector. putChunk frames a payload with its length, type
 * and CRC-32, and storedZlib builds such a payload, ending in its Adler-32 sum. The PNG signature
 * and the order of chunks are left to the caller.
 */
#pragma once

// Writing PNG files piece by piece, for the decoder's tests and its fuzz
// target: chunks with their checksums, and image data in stored
// (uncompressed) deflate blocks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace png {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void putChunk(Bytes& png, const char* type, const std::uint8_t* data, std::size_t size,
                     bool breakChecksum = false) {
    putBigEndian(png, static_cast<std::uint32_t>(size));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    if (size > 0) png.insert(png.end(), data, data + size);
    // The address is taken only now, since the inserts may have moved the buffer. size + 4 covers
    // type and data but not the length.
    putBigEndian(png, crc32(&png[start], size + 4) ^ (breakChecksum ? 1u : 0u));
}

inline void putChunk(Bytes& png, const char* type, const Bytes& data, bool breakChecksum = false) {
    putChunk(png, type, data.data(), data.size(), breakChecksum);
}

// A zlib stream of stored blocks.
inline Bytes storedZlib(const std::uint8_t* raw, std::size_t size) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    // A block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465. Empty input
    // still gets one final block.
    do {
        const std::size_t n = std::min<std::size_t>(size - at, 65535);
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

inline Bytes storedZlib(const Bytes& raw) { return storedZlib(raw.data(), raw.size()); }

}  // namespace png
