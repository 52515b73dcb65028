#include "engine/render/PngDecoder.h"

#include <array>
#include <cstring>
#include <utility>

#if PELLORY_HAVE_LIBDEFLATE
#include <libdeflate.h>

#include "engine/render/PngRowFilter.h"
#endif

bool PngDecoder::canInflate() { return PELLORY_HAVE_LIBDEFLATE; }

bool PngDecoder::decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& problem) {
    ReadResult<Image> image = read(bytes);
    if (!image) {
        problem = image.getError();
        return false;
    }
    out = std::move(image).getValue();
    return true;
}

// A picture it refuses is refused again on the frame thread, which then
// hears why.
bool PngDecoder::decodeOffFrameThread(const std::vector<std::uint8_t>& bytes, Image& out) {
    std::string ignored;
    return decode(bytes, out, ignored);
}

#if !PELLORY_HAVE_LIBDEFLATE
ReadResult<Image> PngDecoder::read(const std::vector<std::uint8_t>&) {
    return ReadError{"this build reads no PNG: it was built without libdeflate"};
}
#else
namespace {
const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// No deflate stream inflates to more than this many bytes for each of its own.
const std::size_t kMaxInflation = 1032;

std::uint32_t readBigEndian(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift, so a first byte of 0x80 or more cannot
    // run into a sign bit. The bytes 0, 0, 1, 2 give 258.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

unsigned readBigEndian16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }

std::string number(std::uint64_t value) { return std::to_string(value); }

// What is wrong with a part of the file; empty when nothing is.
using Problem = std::string;

struct Chunk {
    const std::uint8_t* type = nullptr;
    const std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    std::size_t offset = 0;

    bool is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
    // Ancillary chunks (lower-case first letter) carry nothing the pixels need.
    bool isCritical() const { return (type[0] & 0x20) == 0; }
    std::string name() const {
        return "the " + std::string(reinterpret_cast<const char*>(type), 4) + " chunk at byte " + number(offset);
    }
};

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The chunks of a PNG after its signature, each one checked whole.
class ChunkReader {
public:
    // The caller must have checked that the signature is there: next() subtracts at_ from the
    // size, which would wrap around on a shorter file. The bytes are borrowed and must outlive the
    // reader and its chunks.
    explicit ChunkReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes), at_(sizeof kSignature) {}

    ReadResult<Chunk> next() {
        if (at_ == bytes_.size()) return ReadError{"it ends before its IEND chunk (truncated)"};
        if (bytes_.size() - at_ < 12) return ReadError{"it ends inside the chunk at byte " + number(at_) + " (truncated)"};
        Chunk chunk;
        const std::uint8_t* start = bytes_.data() + at_;
        chunk.offset = at_;
        chunk.length = readBigEndian(start);
        chunk.type = start + 4;
        chunk.data = start + 8;
        for (int i = 0; i < 4; ++i)
            if (!isLetter(chunk.type[i])) return ReadError{"the chunk at byte " + number(at_) + " has no valid type"};
        if (chunk.length > bytes_.size() - at_ - 12)
            return ReadError{"it ends inside " + chunk.name() + " (truncated)"};
        std::uint32_t crc = static_cast<std::uint32_t>(libdeflate_crc32(0, chunk.type, 4 + std::size_t{chunk.length}));
        if (crc != readBigEndian(chunk.data + chunk.length)) return ReadError{chunk.name() + " has a wrong checksum"};
        at_ += 12 + std::size_t{chunk.length};
        return chunk;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned depth = 0;
    std::uint8_t colourType = 0;
    bool interlaced = false;

    unsigned channels() const {
        switch (colourType) {
            case kRgb: return 3;
            case kGreyAlpha: return 2;
            case kRgba: return 4;
            default: return 1;
        }
    }
    std::size_t rowBytes(std::uint32_t pixels) const { return (std::size_t{pixels} * channels() * depth + 7) / 8; }
    // The filters' "left": the bytes of one pixel, at least one.
    std::size_t pixelBytes() const { return channels() * depth >= 8 ? channels() * depth / 8 : 1; }
    bool isRgba8() const { return colourType == kRgba && depth == 8; }
    std::string size() const { return number(width) + " x " + number(height); }
};

bool depthFits(std::uint8_t colourType, unsigned depth) {
    switch (colourType) {
        case kGrey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case kPalette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        default: return depth == 8 || depth == 16;
    }
}

ReadResult<Header> readHeader(const Chunk& chunk) {
    if (!chunk.is("IHDR")) return ReadError{"it does not begin with an IHDR chunk"};
    if (chunk.length != 13) return ReadError{"its IHDR chunk has " + number(chunk.length) + " bytes, not 13"};
    Header header;
    header.width = readBigEndian(chunk.data);
    header.height = readBigEndian(chunk.data + 4);
    header.depth = chunk.data[8];
    header.colourType = chunk.data[9];
    if (header.width == 0 || header.height == 0) return ReadError{"it is " + header.size() + " pixels: no picture"};
    if (header.width > PngDecoder::kMaxSide || header.height > PngDecoder::kMaxSide ||
        std::uint64_t{header.width} * header.height > PngDecoder::kMaxPixels)
        return ReadError{"it is " + header.size() + " pixels, more than a picture may have (" +
                         number(PngDecoder::kMaxSide) + " on a side, " + number(PngDecoder::kMaxPixels) + " in all)"};
    std::uint8_t type = header.colourType;
    if (type != kGrey && type != kRgb && type != kPalette && type != kGreyAlpha && type != kRgba)
        return ReadError{"its colour type " + number(type) + " is unknown"};
    if (!depthFits(type, header.depth))
        return ReadError{"its colour type " + number(type) + " has no depth of " + number(header.depth) + " bits"};
    if (chunk.data[10] != 0) return ReadError{"its compression method " + number(chunk.data[10]) + " is unknown"};
    if (chunk.data[11] != 0) return ReadError{"its filter method " + number(chunk.data[11]) + " is unknown"};
    if (chunk.data[12] > 1) return ReadError{"its interlace method " + number(chunk.data[12]) + " is unknown"};
    header.interlaced = chunk.data[12] == 1;
    return header;
}

// The colours of a palette picture, and the transparent colour of a grey or
// RGB one, from its PLTE and tRNS chunks.
struct Colours {
    std::array<std::uint8_t, 256 * 4> palette{};
    unsigned paletteSize = 0;
    bool hasPalette = false;
    bool hasKey = false;
    std::array<unsigned, 3> key{};

    Problem readPalette(const Chunk& chunk, const Header& header) {
        if (header.colourType == kGrey || header.colourType == kGreyAlpha)
            return chunk.name() + " gives a palette to a grey picture";
        if (hasPalette) return chunk.name() + " is a second palette";
        if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > 256 * 3)
            return chunk.name() + " has " + number(chunk.length) + " bytes, not 1 to 256 colours of 3";
        hasPalette = true;
        // Other kinds of picture only suggest colours with it.
        if (header.colourType != kPalette) return {};
        paletteSize = chunk.length / 3;
        for (unsigned i = 0; i < paletteSize; ++i) {
            std::memcpy(&palette[i * 4], chunk.data + i * 3, 3);
            palette[i * 4 + 3] = 255;
        }
        return {};
    }

    // A tRNS chunk that does not fit the picture is skipped, as any other
    // ancillary chunk that cannot be used.
    void readTransparency(const Chunk& chunk, const Header& header) {
        if (header.colourType == kPalette && paletteSize > 0 && chunk.length <= paletteSize) {
            for (unsigned i = 0; i < chunk.length; ++i) palette[i * 4 + 3] = chunk.data[i];
        } else if (header.colourType == kGrey && chunk.length == 2) {
            hasKey = true;
            key[0] = readBigEndian16(chunk.data);
        } else if (header.colourType == kRgb && chunk.length == 6) {
            hasKey = true;
            for (unsigned i = 0; i < 3; ++i) key[i] = readBigEndian16(chunk.data + 2 * i);
        }
    }
};

// The compressed image data: its IDAT chunks, borrowed from the file when
// there is one.
class ImageData {
public:
    bool has() const { return single_ != nullptr; }
    const std::uint8_t* bytes() const { return joined_.empty() ? single_ : joined_.data(); }
    std::size_t size() const { return joined_.empty() ? singleSize_ : joined_.size(); }
    void end() { ended_ = has(); }

    Problem add(const Chunk& chunk) {
        if (ended_) return chunk.name() + " comes after other chunks ended the image data";
        if (!single_) {
            single_ = chunk.data;
            singleSize_ = chunk.length;
            return {};
        }
        if (joined_.empty()) joined_.assign(single_, single_ + singleSize_);
        joined_.insert(joined_.end(), chunk.data, chunk.data + chunk.length);
        return {};
    }

private:
    const std::uint8_t* single_ = nullptr;
    std::size_t singleSize_ = 0;
    std::vector<std::uint8_t> joined_;
    bool ended_ = false;
};

// One of the seven passes of an interlaced picture, or the whole of another.
struct Pass {
    std::uint32_t x0 = 0, y0 = 0, dx = 1, dy = 1;
    std::uint32_t width = 0, height = 0;
};

std::vector<Pass> passesOf(const Header& header) {
    if (!header.interlaced) return {Pass{0, 0, 1, 1, header.width, header.height}};
    static const std::uint32_t kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<Pass> passes;
    for (const auto& p : kAdam7) {
        if (header.width <= p[0] || header.height <= p[1]) continue;
        passes.push_back(Pass{p[0], p[1], p[2], p[3], (header.width - p[0] + p[2] - 1) / p[2],
                              (header.height - p[1] + p[3] - 1) / p[3]});
    }
    return passes;
}

// Turns unfiltered rows of any kind into RGBA.
class RowExpander {
public:
    RowExpander(const Header& header, const Colours& colours) : header_(header), colours_(colours) {
        maxSample_ = (1u << header.depth) - 1;
    }

    // Answers -1, or the first column whose palette index lies beyond the palette.
    long expand(const std::uint8_t* row, std::uint32_t width, std::uint8_t* out, std::size_t step) const {
        const unsigned channels = header_.channels();
        for (std::uint32_t x = 0; x < width; ++x, out += step) {
            const std::size_t first = std::size_t{x} * channels;
            unsigned s0 = sample(row, first);
            switch (header_.colourType) {
                case kPalette:
                    if (s0 >= colours_.paletteSize) return static_cast<long>(x);
                    std::memcpy(out, &colours_.palette[s0 * 4], 4);
                    break;
                case kGrey:
                    out[0] = out[1] = out[2] = toByte(s0);
                    out[3] = colours_.hasKey && s0 == colours_.key[0] ? 0 : 255;
                    break;
                case kGreyAlpha:
                    out[0] = out[1] = out[2] = toByte(s0);
                    out[3] = toByte(sample(row, first + 1));
                    break;
                default: {
                    unsigned s1 = sample(row, first + 1), s2 = sample(row, first + 2);
                    out[0] = toByte(s0);
                    out[1] = toByte(s1);
                    out[2] = toByte(s2);
                    if (header_.colourType == kRgba)
                        out[3] = toByte(sample(row, first + 3));
                    else
                        out[3] = colours_.hasKey && s0 == colours_.key[0] && s1 == colours_.key[1] &&
                                         s2 == colours_.key[2]
                                     ? 0
                                     : 255;
                }
            }
        }
        return -1;
    }

private:
    unsigned sample(const std::uint8_t* row, std::size_t index) const {
        if (header_.depth == 16) return readBigEndian16(row + 2 * index);
        if (header_.depth == 8) return row[index];
        std::size_t bit = index * header_.depth;
        return (row[bit / 8] >> (8 - header_.depth - bit % 8)) & maxSample_;
    }

    std::uint8_t toByte(unsigned sample) const {
        if (header_.depth == 16) return static_cast<std::uint8_t>(sample >> 8);
        return static_cast<std::uint8_t>(header_.depth == 8 ? sample : sample * 255 / maxSample_);
    }

    const Header& header_;
    const Colours& colours_;
    unsigned maxSample_ = 0;
};

// The whole zlib stream, exactly filling `out`.
Problem inflateExactly(const ImageData& in, std::vector<std::uint8_t>& out, const Header& header) {
    auto needs = [&] { return number(out.size()) + " bytes that " + header.size() + " pixels need"; };
    if (out.size() / kMaxInflation > in.size())
        return "its image data of " + number(in.size()) + " bytes is too short for the " + needs() + " (truncated)";
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return "there is no memory to inflate its image data";
    std::size_t used = 0;
    std::size_t written = 0;
    libdeflate_result result =
        libdeflate_zlib_decompress_ex(inflater, in.bytes(), in.size(), out.data(), out.size(), &used, &written);
    libdeflate_free_decompressor(inflater);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) return "its image data holds more than the " + needs();
    if (result != LIBDEFLATE_SUCCESS) return "its image data is not a valid zlib stream (damaged)";
    if (written < out.size()) return "its image data holds " + number(written) + " of the " + needs() + " (truncated)";
    if (used < in.size()) return "its image data has " + number(in.size() - used) + " bytes after its end";
    return {};
}

struct Contents {
    Header header;
    Colours colours;
    ImageData data;
};

ReadResult<Contents> readChunks(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return ReadError{"the file is empty"};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
        return ReadError{"it is not a PNG file (no PNG signature)"};
    ChunkReader chunks(bytes);
    ReadResult<Chunk> first = chunks.next();
    if (!first) return ReadError{first.getError()};
    ReadResult<Header> header = readHeader(first.getValue());
    if (!header) return ReadError{header.getError()};
    Contents contents;
    contents.header = header.getValue();
    for (;;) {
        ReadResult<Chunk> next = chunks.next();
        if (!next) return ReadError{next.getError()};
        const Chunk& chunk = next.getValue();
        if (chunk.is("IEND")) break;
        const bool afterData = contents.data.has();
        Problem problem;
        if (chunk.is("IDAT")) {
            problem = contents.data.add(chunk);
        } else if (chunk.is("PLTE")) {
            problem = afterData ? chunk.name() + " comes after the image data"
                                : contents.colours.readPalette(chunk, contents.header);
        } else if (chunk.is("tRNS")) {
            if (!afterData) contents.colours.readTransparency(chunk, contents.header);
        } else if (chunk.isCritical()) {
            problem = chunk.name() + " is critical and of a kind unknown here";
        }
        if (!problem.empty()) return ReadError{problem};
        if (!chunk.is("IDAT")) contents.data.end();
    }
    if (!contents.data.has()) return ReadError{"it has no image data (IDAT chunk)"};
    if (contents.header.colourType == kPalette && contents.colours.paletteSize == 0)
        return ReadError{"it is a palette picture without a palette (PLTE chunk)"};
    return contents;
}
}  // namespace

ReadResult<Image> PngDecoder::read(const std::vector<std::uint8_t>& bytes) {
    ReadResult<Contents> read = readChunks(bytes);
    if (!read) return ReadError{read.getError()};
    const Contents& contents = read.getValue();
    const Header& header = contents.header;
    const std::vector<Pass> passes = passesOf(header);
    std::size_t inflatedSize = 0;
    for (const Pass& pass : passes) inflatedSize += (header.rowBytes(pass.width) + 1) * pass.height;

    std::vector<std::uint8_t> inflated(inflatedSize);
    Problem inflating = inflateExactly(contents.data, inflated, header);
    if (!inflating.empty()) return ReadError{inflating};
    Image image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    const bool unfilteredIsImage = header.isRgba8() && !header.interlaced;
    if (!unfilteredIsImage) image.pixels.resize(std::size_t{header.width} * header.height * 4);
    const RowExpander expander(header, contents.colours);
    std::size_t at = 0;
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const Pass& pass = passes[p];
        const std::size_t rowBytes = header.rowBytes(pass.width);
        std::uint8_t* rows = inflated.data() + at;
        at += (rowBytes + 1) * pass.height;
        long badRow = unfilterPngRows(rows, pass.height, rowBytes, header.pixelBytes());
        if (badRow >= 0)
            return ReadError{"row " + number(static_cast<std::uint64_t>(badRow)) +
                             (header.interlaced ? " of pass " + number(p + 1) : "") + " has the unknown filter " +
                             number(rows[static_cast<std::size_t>(badRow) * (rowBytes + 1)])};
        if (unfilteredIsImage) break;
        for (std::uint32_t y = 0; y < pass.height; ++y) {
            std::size_t target = (std::size_t{pass.y0 + y * pass.dy} * header.width + pass.x0) * 4;
            long badColumn = expander.expand(rows + y * rowBytes, pass.width, image.pixels.data() + target, pass.dx * 4);
            if (badColumn >= 0)
                return ReadError{"the pixel at (" + number(pass.x0 + static_cast<std::uint64_t>(badColumn) * pass.dx) +
                                 ", " + number(pass.y0 + y * pass.dy) + ") has a colour beyond its palette of " +
                                 number(contents.colours.paletteSize)};
        }
    }
    if (unfilteredIsImage) {
        inflated.resize(std::size_t{header.width} * header.height * 4);
        image.pixels = std::move(inflated);
    }
    return image;
}
#endif
