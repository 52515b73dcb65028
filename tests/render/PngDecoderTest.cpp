#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/PngDecoder.h"
#include "engine/sdl/SdlImageDecoder.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A small PNG writer: the filters as the format defines them, the image data
// in stored (uncompressed) deflate blocks.
struct PngSpec {
    int width = 7;
    int height = 5;
    std::uint8_t depth = 8;
    std::uint8_t colourType = 6;
    std::uint8_t interlace = 0;
    // One filter for every row; -1 cycles through all five.
    int filter = 0;
    int dataChunks = 1;
    bool breakChecksum = false;
    bool end = true;
};

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& png, const char* type, const Bytes& data, bool breakChecksum = false) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    putBigEndian(png, crc32(typed.data(), typed.size()) ^ (breakChecksum ? 1u : 0u));
}

Bytes storedZlib(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Pixels of `spec`'s size with every byte different from its neighbours.
Bytes testPixels(const PngSpec& spec, int channels) {
    Bytes pixels(static_cast<std::size_t>(spec.width * spec.height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 151 + (i >> 3) * 17);
    return pixels;
}

Bytes makePng(const PngSpec& spec, const Bytes& pixels, int channels) {
    const int stride = spec.width * channels;
    Bytes raw;
    for (int y = 0; y < spec.height; ++y) {
        int filter = spec.filter >= 0 ? spec.filter : y % 5;
        raw.push_back(static_cast<std::uint8_t>(filter));
        for (int x = 0; x < stride; ++x) {
            auto at = [&](int row, int column) {
                return row < 0 || column < 0 ? 0 : pixels[static_cast<std::size_t>(row * stride + column)];
            };
            int a = at(y, x - channels), b = at(y - 1, x), c = at(y - 1, x - channels);
            int predictors[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            raw.push_back(static_cast<std::uint8_t>(at(y, x) - predictors[filter]));
        }
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(spec.width));
    putBigEndian(header, static_cast<std::uint32_t>(spec.height));
    header.insert(header.end(), {spec.depth, spec.colourType, 0, 0, spec.interlace});
    putChunk(png, "IHDR", header);
    putChunk(png, "tEXt", Bytes{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    Bytes stream = storedZlib(raw);
    std::size_t part = stream.size() / static_cast<std::size_t>(spec.dataChunks) + 1;
    for (std::size_t at = 0; at < stream.size(); at += part) {
        std::size_t n = std::min(part, stream.size() - at);
        putChunk(png, "IDAT", Bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n)),
                 spec.breakChecksum);
    }
    if (spec.end) putChunk(png, "IEND", {});
    return png;
}

// The image library's own reading, as RGBA rows.
bool decodeWithImageLibrary(const Bytes& png, Image& out) {
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.clear();
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.pixels.insert(out.pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

TEST(PngDecoder, EveryFilterGivesBackThePixelsTheImageLibraryReads) {
    for (int filter : {0, 1, 2, 3, 4, -1}) {
        for (int chunks : {1, 3}) {
            PngSpec spec;
            spec.filter = filter;
            spec.dataChunks = chunks;
            Bytes pixels = testPixels(spec, 4);
            Bytes png = makePng(spec, pixels, 4);
            Image ours, theirs;
            ASSERT_TRUE(PngDecoder().decodeOffFrameThread(png, ours)) << "filter " << filter << ", " << chunks;
            ASSERT_TRUE(decodeWithImageLibrary(png, theirs)) << "filter " << filter;
            EXPECT_EQ(ours.width, spec.width);
            EXPECT_EQ(ours.height, spec.height);
            EXPECT_EQ(ours.pixels, pixels) << "filter " << filter << ", " << chunks << " data chunks";
            EXPECT_EQ(theirs.pixels, pixels) << "filter " << filter;
        }
    }
}

TEST(PngDecoder, TheContentsSheetsDecodeAsTheImageLibraryDecodesThem) {
    std::string resources = std::string(PELLORY_SOURCE_DIR) + "/Resources";
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        std::filesystem::path picture = entry.path();
        if (picture.extension() != ".plist" || !std::filesystem::exists(picture.replace_extension(".png"))) continue;
        ReadResult<Bytes> png = FileUtils::readFile(picture.string());
        ASSERT_TRUE(png) << png.getError();
        Image ours, theirs;
        ASSERT_TRUE(PngDecoder().decodeOffFrameThread(png.getValue(), ours)) << picture;
        ASSERT_TRUE(decodeWithImageLibrary(png.getValue(), theirs)) << picture;
        EXPECT_EQ(ours.width, theirs.width);
        EXPECT_TRUE(ours.pixels == theirs.pixels) << picture;
        ++sheets;
    }
    EXPECT_GE(sheets, 8);
}

// What it declines, the desktop's decoder still reads through the image
// library, or refuses with the library's reason.
TEST(PngDecoder, DeclinesWhatItDoesNotTakeAndLeavesItToTheImageLibrary) {
    struct Case {
        const char* what;
        PngSpec spec;
        int channels;
        bool libraryReadsIt;
    };
    auto with = [](auto change) {
        PngSpec spec;
        change(spec);
        return spec;
    };
    const Case cases[] = {
        {"RGB without alpha", with([](PngSpec& s) { s.colourType = 2; }), 3, true},
        {"16-bit RGBA", with([](PngSpec& s) { s.depth = 16; s.width = 3; }), 8, true},
        {"a wrong checksum", with([](PngSpec& s) { s.breakChecksum = true; }), 4, false},
        {"no IEND", with([](PngSpec& s) { s.end = false; }), 4, true},
    };
    for (const Case& c : cases) {
        Bytes png = makePng(c.spec, testPixels(c.spec, c.channels), c.channels);
        Image ours;
        EXPECT_FALSE(PngDecoder().decodeOffFrameThread(png, ours)) << c.what;
        Image desktop, library;
        std::string problem;
        bool read = SdlImageDecoder().decode(png, desktop, problem);
        EXPECT_EQ(read, decodeWithImageLibrary(png, library)) << c.what;
        if (read) {
            EXPECT_EQ(desktop.pixels, library.pixels) << c.what;
        } else {
            EXPECT_FALSE(problem.empty()) << c.what;
        }
        EXPECT_EQ(read, c.libraryReadsIt) << c.what;
    }
    Bytes notAPicture = {'G', 'I', 'F', '8'};
    Image none;
    EXPECT_FALSE(PngDecoder().decodeOffFrameThread(notAPicture, none));
    EXPECT_FALSE(PngDecoder().decodeOffFrameThread({}, none));
}
