/*
 * Turns the bytes of an 8-bit RGBA PNG into an Image, or returns false when it declines them.
 * After the signature, a ChunkReader walks the chunks in file order: the first has to be the
 * header, and the image data is collected from those that follow. The data is inflated into one
 * buffer, and its rows are then unfiltered there from the top down, since a row may need the
 * finished one above it. `out` is written only after every step has succeeded, so a refusal leaves
 * it as it was.
 */
#include "engine/render/PngDecoder.h"

#include <cstdlib>
#include <cstring>

#if PELLORY_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace {
const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are left to the general decoder and its own limits.
const std::uint32_t kMaxSide = 16384;
// Also how far back the filters look for the byte to the left.
const std::size_t kPixelBytes = 4;

std::uint32_t readBigEndian(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a first byte of 0x80 or more cannot
    // run into a sign bit. The bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct Chunk {
    const std::uint8_t* type = nullptr;
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
};

#if PELLORY_HAVE_LIBDEFLATE
bool checksumMatches(const Chunk& chunk) {
    // The checksum covers the four type bytes and the data but not the length field; the data
    // follows the type directly, so one run of 4 + length bytes takes in both.
    std::uint32_t crc = static_cast<std::uint32_t>(libdeflate_crc32(0, chunk.type, 4 + std::size_t{chunk.length}));
    return crc == readBigEndian(chunk.data + chunk.length);
}

// The whole zlib stream, exactly filling `out`.
bool inflateExactly(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize) {
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return false;
    std::size_t used = 0;
    std::size_t written = 0;
    libdeflate_result result = libdeflate_zlib_decompress_ex(inflater, in, inSize, out, outSize, &used, &written);
    libdeflate_free_decompressor(inflater);
    // Success alone is not enough: a stream that gives fewer bytes than the rows need, or ends
    // before its input does, is refused too.
    return result == LIBDEFLATE_SUCCESS && used == inSize && written == outSize;
}
#else
// With this version the first next() already fails, so the decoder declines before it inflates
// anything.
bool checksumMatches(const Chunk&) { return false; }
bool inflateExactly(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) { return false; }
#endif

// The chunks of a PNG after its signature; false at a truncated chunk or a
// wrong checksum.
class ChunkReader {
public:
    // The caller must have checked that the signature is there: next() subtracts at_ from the
    // size, which would wrap around on a shorter file. The bytes are borrowed and must outlive the
    // reader and its chunks.
    explicit ChunkReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes), at_(sizeof kSignature) {}

    bool next(Chunk& chunk) {
        // Length, type and checksum take 4 bytes each, so even an empty chunk needs 12.
        if (bytes_.size() - at_ < 12) return false;
        const std::uint8_t* start = bytes_.data() + at_;
        chunk.length = readBigEndian(start);
        // Compared by subtraction, because adding 12 to a huge length could overflow a 32-bit
        // size. It also keeps at_ from passing the end.
        if (chunk.length > bytes_.size() - at_ - 12) return false;
        chunk.type = start + 4;
        chunk.data = start + 8;
        at_ += 12 + std::size_t{chunk.length};
        return checksumMatches(chunk);
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

// Adds the bytes of two words without carries between them.
std::uint64_t addBytes(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t low = 0x7f7f7f7f7f7f7f7full;
    // The low seven bits of each byte are added, which cannot spill into the next byte, and the
    // top bits are then put in by exclusive or. For 0xff + 0x02, 0x7f + 0x02 is 0x81, and flipping
    // the top bit gives 0x01, the sum modulo 256.
    return ((a & low) + (b & low)) ^ ((a ^ b) & ~low);
}

std::uint32_t addBytes(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t low = 0x7f7f7f7fu;
    return ((a & low) + (b & low)) ^ ((a ^ b) & ~low);
}

// Per byte, floor((a + b) / 2).
std::uint32_t averageBytes(std::uint32_t a, std::uint32_t b) { return (a & b) + (((a ^ b) & 0xfefefefeu) >> 1); }

// Copying through memcpy allows any alignment. The byte order of the word does not matter, as the
// arithmetic on it stays within each byte.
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

// Picks the neighbour nearest to left + up - upLeft, with that sum already cancelled out of each
// distance. Ties go to left, then up, and this order must stay or the pixels come out wrong. With
// left 10, up 20 and upLeft 12 the distances are 8, 2 and 6, so up is chosen.
std::uint8_t paethPredictor(int left, int up, int upLeft) {
    int toLeft = distance(up, upLeft);
    int toUp = distance(left, upLeft);
    int toUpLeft = distance(left + up, 2 * upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// One row of four-byte pixels; `previous` is the row above, unfiltered
// (zeros above the first). The three rows never overlap.
bool unfilterRow(std::uint8_t filter, std::uint8_t* __restrict row, const std::uint8_t* __restrict filtered,
                 const std::uint8_t* __restrict previous, std::size_t stride) {
    switch (filter) {
        case 0:
            std::memcpy(row, filtered, stride);
            return true;
        case 1: {
            // The first pixel has nothing to its left, which counts as zero.
            std::uint32_t left = 0;
            for (std::size_t i = 0; i < stride; i += kPixelBytes) {
                left = addBytes(load<std::uint32_t>(filtered + i), left);
                store(row + i, left);
            }
            return true;
        }
        case 2: {
            // Two pixels go at a time; an odd width leaves one for the second loop.
            std::size_t i = 0;
            for (; i + 8 <= stride; i += 8)
                store(row + i, addBytes(load<std::uint64_t>(filtered + i), load<std::uint64_t>(previous + i)));
            for (; i < stride; i += kPixelBytes)
                store(row + i, addBytes(load<std::uint32_t>(filtered + i), load<std::uint32_t>(previous + i)));
            return true;
        }
        case 3: {
            std::uint32_t left = 0;
            for (std::size_t i = 0; i < stride; i += kPixelBytes) {
                // averageBytes adds the shared bits to half the differing ones, so no ninth bit is
                // needed: for 3 and 6 that is 2 + 2 = 4.
                left = addBytes(load<std::uint32_t>(filtered + i), averageBytes(left, load<std::uint32_t>(previous + i)));
                store(row + i, left);
            }
            return true;
        }
        case 4:
            // With left and upLeft both zero the predictor always yields up, so the first pixel
            // skips it.
            for (std::size_t i = 0; i < kPixelBytes; ++i)
                row[i] = static_cast<std::uint8_t>(filtered[i] + previous[i]);
            for (std::size_t i = kPixelBytes; i < stride; ++i)
                row[i] = static_cast<std::uint8_t>(
                    filtered[i] + paethPredictor(row[i - kPixelBytes], previous[i], previous[i - kPixelBytes]));
            return true;
        default:
            return false;
    }
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Only 8-bit RGBA, not interlaced, within the size limit.
bool readHeader(const Chunk& chunk, Header& header) {
    if (!isType(chunk.type, "IHDR") || chunk.length != 13) return false;
    header.width = readBigEndian(chunk.data);
    header.height = readBigEndian(chunk.data + 4);
    const std::uint8_t* rest = chunk.data + 8;
    const std::uint8_t kRgba8[5] = {8, 6, 0, 0, 0};  // depth, colour type, compression, filter, interlace
    return header.width > 0 && header.height > 0 && header.width <= kMaxSide && header.height <= kMaxSide &&
           std::memcmp(rest, kRgba8, sizeof kRgba8) == 0;
}

// The image data of consecutive IDAT chunks up to IEND, borrowed when it is a
// single chunk; false at any other critical chunk or without IEND.
bool collectImageData(ChunkReader& chunks, std::vector<std::uint8_t>& joined, const std::uint8_t*& data,
                      std::size_t& size) {
    Chunk chunk;
    // Counts the unbroken groups of IDAT chunks. IDAT, IDAT, IEND makes one; an ancillary chunk
    // between two IDATs makes two, which is refused at the end.
    int runs = 0;
    bool previousWasData = false;
    while (chunks.next(chunk)) {
        if (isType(chunk.type, "IEND")) return runs == 1;
        bool isData = isType(chunk.type, "IDAT");
        if (!isData) {
            // Ancillary chunks (lower-case first letter) carry nothing the pixels need.
            if (!(chunk.type[0] & 0x20)) return false;
            previousWasData = false;
            continue;
        }
        if (!previousWasData) ++runs;
        previousWasData = true;
        // Empty chunks leave size at 0, so the first chunk with any bytes is still borrowed.
        if (size == 0 && joined.empty()) {
            data = chunk.data;
            size = chunk.length;
            continue;
        }
        // From the second chunk on a copy is needed: the borrowed bytes go in first, and `data` is
        // set anew after each insert because growing may move the buffer.
        if (joined.empty()) joined.assign(data, data + size);
        joined.insert(joined.end(), chunk.data, chunk.data + chunk.length);
        data = joined.data();
        size = joined.size();
    }
    return false;
}
}  // namespace

bool PngDecoder::decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) const {
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    ChunkReader chunks(bytes);
    Chunk first;
    Header header;
    if (!chunks.next(first) || !readHeader(first, header)) return false;
    std::vector<std::uint8_t> joined;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!collectImageData(chunks, joined, data, size)) return false;

    // Each filtered row is its filter byte and the row; rows are unfiltered
    // in place, each one moving one byte further left than the one before.
    const std::size_t stride = std::size_t{header.width} * kPixelBytes;
    // At the largest size this is 65537 * 16384, about 1.07 billion, which still fits 32 bits.
    const std::size_t filteredSize = (stride + 1) * header.height;
    std::vector<std::uint8_t> pixels(filteredSize);
    if (!inflateExactly(data, size, pixels.data(), filteredSize)) return false;
    std::vector<std::uint8_t> filtered(stride);
    const std::vector<std::uint8_t> zeros(stride, 0);
    for (std::size_t y = 0; y < header.height; ++y) {
        const std::uint8_t* source = pixels.data() + y * (stride + 1);
        // The row is copied out first because its source and target overlap. With a stride of 8,
        // row 1 is read from bytes 10 to 17 and written to 8 to 15, short of row 2's filter byte
        // at 18.
        std::memcpy(filtered.data(), source + 1, stride);
        std::uint8_t* row = pixels.data() + y * stride;
        const std::uint8_t* previous = y == 0 ? zeros.data() : row - stride;
        if (!unfilterRow(*source, row, filtered.data(), previous, stride)) return false;
    }
    // Drops the spare byte per row left at the end: a 2 by 3 picture shrinks from 27 bytes to 24.
    pixels.resize(stride * header.height);
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.pixels = std::move(pixels);
    return true;
}
