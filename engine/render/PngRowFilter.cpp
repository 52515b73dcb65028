#include "engine/render/PngRowFilter.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Adds the bytes of two words without carries between them.
std::uint64_t addBytes(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t low = 0x7f7f7f7f7f7f7f7full;
    return ((a & low) + (b & low)) ^ ((a ^ b) & ~low);
}

std::uint32_t addBytes(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t low = 0x7f7f7f7fu;
    return ((a & low) + (b & low)) ^ ((a ^ b) & ~low);
}

// Per byte, floor((a + b) / 2).
std::uint32_t averageBytes(std::uint32_t a, std::uint32_t b) { return (a & b) + (((a ^ b) & 0xfefefefeu) >> 1); }

template <typename Word>
Word load(const std::uint8_t* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

template <typename Word>
void store(std::uint8_t* p, Word word) {
    std::memcpy(p, &word, sizeof word);
}

int distance(int a, int b) { return std::abs(a - b); }

std::uint8_t paethPredictor(int left, int up, int upLeft) {
    int toLeft = distance(up, upLeft);
    int toUp = distance(left, upLeft);
    int toUpLeft = distance(left + up, 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// One row; `previous` is the row above, unfiltered (zeros above the first).
// The three rows never overlap. Four-byte pixels (the content's RGBA) go a
// word at a time.
template <std::size_t kPixelBytes>
bool unfilterRow(std::uint8_t filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict filtered,
                 const std::uint8_t* __restrict previous, std::size_t stride) {
    switch (filter) {
        case 0:
            std::memcpy(row, filtered, stride);
            return true;
        case 1:
            if constexpr (kPixelBytes == 4) {
                std::uint32_t left = 0;
                for (std::size_t i = 0; i < stride; i += 4) {
                    left = addBytes(load<std::uint32_t>(filtered + i), left);
                    store(row + i, left);
                }
            } else {
                for (std::size_t i = 0; i < stride; ++i)
                    row[i] = static_cast<std::uint8_t>(filtered[i] + (i < kPixelBytes ? 0 : row[i - kPixelBytes]));
            }
            return true;
        case 2: {
            std::size_t i = 0;
            for (; i + 8 <= stride; i += 8)
                store(row + i, addBytes(load<std::uint64_t>(filtered + i), load<std::uint64_t>(previous + i)));
            for (; i < stride; ++i) row[i] = static_cast<std::uint8_t>(filtered[i] + previous[i]);
            return true;
        }
        case 3:
            if constexpr (kPixelBytes == 4) {
                std::uint32_t left = 0;
                for (std::size_t i = 0; i < stride; i += 4) {
                    left = addBytes(load<std::uint32_t>(filtered + i),
                                    averageBytes(left, load<std::uint32_t>(previous + i)));
                    store(row + i, left);
                }
            } else {
                for (std::size_t i = 0; i < stride; ++i) {
                    int left = i < kPixelBytes ? 0 : row[i - kPixelBytes];
                    row[i] = static_cast<std::uint8_t>(filtered[i] + ((left + previous[i]) >> 1));
                }
            }
            return true;
        case 4: {
            for (std::size_t i = 0; i < kPixelBytes; ++i) row[i] = static_cast<std::uint8_t>(filtered[i] + previous[i]);
            for (std::size_t i = kPixelBytes; i < stride; ++i)
                row[i] = static_cast<std::uint8_t>(
                    filtered[i] + paethPredictor(row[i - kPixelBytes], previous[i], previous[i - kPixelBytes]));
            return true;
        }
        default:
            return false;
    }
}

// Each filtered row is its filter byte and the row; rows are unfiltered in
// place, each one moving one byte further left than the one before.
template <std::size_t kPixelBytes>
long unfilterRows(std::uint8_t* data, std::size_t rows, std::size_t rowBytes) {
    std::vector<std::uint8_t> filtered(rowBytes);
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint8_t* source = data + y * (rowBytes + 1);
        std::memcpy(filtered.data(), source + 1, rowBytes);
        std::uint8_t* row = data + y * rowBytes;
        const std::uint8_t* previous = y == 0 ? zeros.data() : row - rowBytes;
        if (!unfilterRow<kPixelBytes>(*source, row, filtered.data(), previous, rowBytes)) return static_cast<long>(y);
    }
    return -1;
}
}  // namespace

long unfilterPngRows(std::uint8_t* data, std::size_t rows, std::size_t rowBytes, std::size_t pixelBytes) {
    switch (pixelBytes) {
        case 1: return unfilterRows<1>(data, rows, rowBytes);
        case 2: return unfilterRows<2>(data, rows, rowBytes);
        case 3: return unfilterRows<3>(data, rows, rowBytes);
        case 4: return unfilterRows<4>(data, rows, rowBytes);
        case 6: return unfilterRows<6>(data, rows, rowBytes);
        default: return unfilterRows<8>(data, rows, rowBytes);
    }
}
