/*
 * Checks PngDecoder against PNG files built in memory and against the sheets in the resource
 * folder. A PngRecipe describes a picture, makePng turns it into bytes, and sampleAt supplies the
 * samples both to the writer and to the tests that work out the expected pixels. Where the
 * conversion is less direct, SDL2_image reads the same picture and the two results are compared.
 * The last test damages a good file in various ways and looks for the reason given.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/PngDecoder.h"
#include "support/PngChunks.h"

namespace {
using png::Bytes;
using png::putBigEndian;
using png::putChunk;
using png::storedZlib;

// A small PNG writer: any kind, interlaced or not, the filters as the format
// defines them, the image data in stored (uncompressed) deflate blocks.
struct PngRecipe {
    // The defaults give RGBA rows of 1 + 7 * 4 = 29 bytes, 145 for the picture. Five rows are just
    // enough for the cycling filter to use each of the five kinds once.
    int width = 7;
    int height = 5;
    std::uint8_t depth = 8;
    // The format's numbers: 0 is grey, 2 RGB, 3 palette, 4 grey with alpha and 6 RGBA.
    std::uint8_t colourType = 6;
    std::uint8_t interlace = 0;
    // One filter for every row; -1 cycles through all five.
    int filter = 0;
    // Must be at least 1, as makePng divides the stream's size by it.
    int dataChunks = 1;
    // Colours in the PLTE chunk of a palette picture; the samples use them all.
    int paletteSize = 0;
    // Samples up to this many colours, beyond the palette when larger.
    int indices = 0;
    // A tRNS chunk: palette alphas (count) or the colour of the first pixel.
    int transparentEntries = 0;
    // Meant for grey and RGB pictures, the kinds for which the format lets tRNS hold a colour.
    bool transparentColour = false;
    bool breakChecksum = false;
    bool end = true;
};

// Grey and palette pictures both take the default, since a palette pixel is a single index.
int channelsOf(std::uint8_t colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

// Picks whichever of left, above and upper left lies nearest to a + b - c. With a = 10, b = 20 and
// c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is chosen. Ties go to a, then to
// b; the format fixes that order, so the comparisons must keep it.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A sample of every pixel, different from its neighbours, within the depth
// (or the indices of a palette picture).
unsigned sampleAt(const PngRecipe& recipe, int x, int y, int channel) {
    // The product is unsigned and wraps, so the value is the same on each call. The writer and the
    // tests depend on that, as they compute samples separately.
    unsigned value = static_cast<unsigned>((x * 151 + y * 67 + channel * 29) * 2654435761u >> 7);
    // A palette recipe has to set paletteSize or indices, or this divides by zero. With indices at
    // 4 and a palette of 2, samples of 2 and 3 point past the palette, which the refusal test
    // needs.
    if (recipe.colourType == 3) return value % static_cast<unsigned>(recipe.indices ? recipe.indices : recipe.paletteSize);
    return value & ((1u << recipe.depth) - 1);
}

// The rows of one pass (or of the whole picture), packed and filtered.
void putFilteredPass(const PngRecipe& recipe, int x0, int y0, int dx, int dy, Bytes& raw) {
    // Works in two rounds: first the samples are packed into plain rows, then the rows are
    // filtered into raw. The predictors read unfiltered neighbours, so a row must not be filtered
    // in place.
    const int channels = channelsOf(recipe.colourType);
    // Counts the columns x0, x0 + dx and so on that lie inside the picture, rounding up. For a
    // width of 13, a start of 4 and a step of 8 it is (13 - 4 + 7) / 8 = 2, the columns 4 and 12.
    const int width = recipe.width > x0 ? (recipe.width - x0 + dx - 1) / dx : 0;
    const int height = recipe.height > y0 ? (recipe.height - y0 + dy - 1) / dy : 0;
    // A pass without pixels adds nothing to the stream, not even filter bytes, as the format
    // requires.
    if (width == 0 || height == 0) return;
    // Rows start on a whole byte: 13 pixels of 1 bit take (13 + 7) / 8 = 2 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * channels * recipe.depth + 7) / 8;
    // The distance in bytes to the same byte of the pixel on the left: 8 for RGBA at 16 bits, and
    // 1 where several pixels share a byte.
    const int left = std::max(1, channels * recipe.depth / 8);
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(stride, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                unsigned sample = sampleAt(recipe, x0 + x * dx, y0 + y * dy, c);
                std::size_t bit = (static_cast<std::size_t>(x) * channels + c) * recipe.depth;
                Bytes& row = rows[static_cast<std::size_t>(y)];
                // Samples of 16 bits are stored with the high byte first.
                if (recipe.depth == 16) {
                    row[bit / 8] = static_cast<std::uint8_t>(sample >> 8);
                    row[bit / 8 + 1] = static_cast<std::uint8_t>(sample);
                } else {
                    // Earlier pixels take the higher bits. At a depth of 2 the second pixel has
                    // bit = 2 and is shifted by 8 - 2 - 2 = 4. The rows start as zeros, so OR is
                    // enough to combine the samples.
                    row[bit / 8] |= static_cast<std::uint8_t>(sample << (8 - recipe.depth - bit % 8));
                }
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        // The row is counted within the pass, so in an interlaced picture the cycle starts again
        // with each pass.
        int filter = recipe.filter >= 0 ? recipe.filter : y % 5;
        raw.push_back(static_cast<std::uint8_t>(filter));
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours above the first row or left of the first pixel count as zero. The result
            // is an int, so the sum a + b for the average does not wrap at 256.
            auto at = [&](int row, long column) {
                return row < 0 || column < 0 ? 0 : rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            };
            long x = static_cast<long>(i);
            int a = at(y, x - left), b = at(y - 1, x), c = at(y - 1, x - left);
            int predictors[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            // The difference is kept modulo 256, so 10 - 20 is written as 246. The remainder keeps
            // the index in range for a filter of 5: its number has already gone into the stream,
            // and the bytes follow unfiltered.
            raw.push_back(static_cast<std::uint8_t>(at(y, x) - predictors[filter % 5]));
        }
    }
}

// Writes the chunks in the order the format asks for: the header first, the palette before its
// transparency, and both before the image data.
Bytes makePng(const PngRecipe& recipe) {
    Bytes raw;
    if (recipe.interlace) {
        // Each entry holds the first column, the first row and the steps across and down, in the
        // order the passes are stored.
        const int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : adam7) putFilteredPass(recipe, p[0], p[1], p[2], p[3], raw);
    } else {
        putFilteredPass(recipe, 0, 0, 1, 1, raw);
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(recipe.width));
    putBigEndian(header, static_cast<std::uint32_t>(recipe.height));
    // The two zeros are the compression and filter methods, for which the format defines no other
    // value.
    header.insert(header.end(), {recipe.depth, recipe.colourType, 0, 0, recipe.interlace});
    putChunk(png, "IHDR", header);
    // Signature and IHDR take 8 + 25 bytes and this chunk 16, so tEXt starts at byte 49 and, in a
    // picture without PLTE or tRNS, IDAT at 71. The refusal test expects those numbers, so a
    // change to the chunks before the image data changes its messages too.
    putChunk(png, "gAMA", Bytes{0, 0, 0xb1, 0x8f});
    if (recipe.paletteSize > 0) {
        Bytes palette;
        for (int i = 0; i < recipe.paletteSize * 3; ++i) palette.push_back(static_cast<std::uint8_t>(i * 37 + 11));
        putChunk(png, "PLTE", palette);
    }
    if (recipe.transparentEntries > 0) {
        Bytes alphas;
        // The alphas run 0, 91, 182 and then wrap to 17. If there are fewer than the palette has
        // colours, the format makes the remaining ones opaque.
        for (int i = 0; i < recipe.transparentEntries; ++i) alphas.push_back(static_cast<std::uint8_t>(i * 91));
        putChunk(png, "tRNS", alphas);
    }
    if (recipe.transparentColour) {
        Bytes key;
        // The colour takes two bytes a channel whatever the depth, so an 8-bit sample is preceded
        // by a zero byte.
        for (int c = 0; c < channelsOf(recipe.colourType); ++c) {
            unsigned sample = sampleAt(recipe, 0, 0, c);
            key.push_back(static_cast<std::uint8_t>(sample >> 8));
            key.push_back(static_cast<std::uint8_t>(sample));
        }
        putChunk(png, "tRNS", key);
    }
    putChunk(png, "tEXt", Bytes{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'});
    Bytes stream = storedZlib(raw);
    // The added 1 keeps the step above zero and the number of chunks within dataChunks. A stream
    // of 156 bytes in 3 parts is cut into 53, 53 and 50. The cuts ignore rows, so a reader has to
    // join the parts before inflating.
    std::size_t part = stream.size() / static_cast<std::size_t>(recipe.dataChunks) + 1;
    for (std::size_t at = 0; at < stream.size(); at += part) {
        std::size_t n = std::min(part, stream.size() - at);
        putChunk(png, "IDAT", Bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + n)),
                 recipe.breakChecksum);
    }
    // The small first letter marks the chunk as one a reader may skip, here placed after the image
    // data.
    putChunk(png, "prVt", Bytes{1, 2, 3});
    if (recipe.end) putChunk(png, "IEND", {});
    return png;
}

// The image library's own reading, as RGBA rows.
bool decodeWithImageLibrary(const Bytes& png, Image& out) {
    // The final 1 makes the library close the stream itself, also when loading fails.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return false;
    // RGBA32 means the byte order red, green, blue, alpha on any machine, which is the order the
    // comparisons with Image use.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.clear();
    // Goes row by row because a surface's pitch may be larger than its width times 4, and the
    // padding must not reach the pixels.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.pixels.insert(out.pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

// For colour type 3 the caller still has to set a palette size, since the default is 0.
PngRecipe kind(std::uint8_t colourType, std::uint8_t depth) {
    PngRecipe recipe;
    recipe.colourType = colourType;
    recipe.depth = depth;
    return recipe;
}

// The recipe comes by value, so the change applies to a copy and one base recipe can serve many
// cases.
template <typename Change>
PngRecipe with(PngRecipe recipe, Change change) {
    change(recipe);
    return recipe;
}

class PngDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running, so no test here reaches the decoder
        // in a build that cannot inflate.
        if (!PngDecoder::canInflate()) GTEST_SKIP() << "built without libdeflate: pictures go to SDL2_image";
    }
};
}  // namespace

TEST_F(PngDecoderTest, TheContentsKindGivesBackItsPixelsWithEveryFilterAndSplit) {
    for (int filter : {0, 1, 2, 3, 4, -1}) {
        for (int chunks : {1, 3}) {
            PngRecipe recipe;
            recipe.filter = filter;
            recipe.dataChunks = chunks;
            Bytes png = makePng(recipe);
            ReadResult<Image> ours = PngDecoder::read(png);
            ASSERT_TRUE(ours) << "filter " << filter << ", " << chunks << ": " << ours.getError();
            // At 8-bit RGBA the samples are the pixels themselves, so this expectation needs no
            // second decoder.
            Bytes expected;
            for (int y = 0; y < recipe.height; ++y)
                for (int x = 0; x < recipe.width; ++x)
                    for (int c = 0; c < 4; ++c) expected.push_back(static_cast<std::uint8_t>(sampleAt(recipe, x, y, c)));
            EXPECT_EQ(ours->width, recipe.width);
            EXPECT_EQ(ours->height, recipe.height);
            EXPECT_EQ(ours->pixels, expected) << "filter " << filter << ", " << chunks << " data chunks";
        }
    }
}

TEST_F(PngDecoderTest, EveryKindDecodesToThePixelsTheImageLibraryGives) {
    // SDL2_image reads a grey picture's transparent grey as colours and drops
    // a 16-bit picture's transparent colour; for them the library reads the
    // picture without its tRNS chunk, and the pixels of the transparent
    // colour (the first one's) are made transparent.
    const bool libraryMissesKey = true;
    const struct {
        const char* what;
        PngRecipe recipe;
        bool libraryMissesKey = false;
    } kinds[] = {
        {"grey, 1 bit", kind(0, 1)},
        {"grey, 2 bits", kind(0, 2)},
        {"grey, 4 bits", kind(0, 4)},
        {"grey, 8 bits", kind(0, 8)},
        {"grey, 16 bits", kind(0, 16)},
        {"grey, 8 bits, a transparent grey", with(kind(0, 8), [](PngRecipe& s) { s.transparentColour = true; }),
         libraryMissesKey},
        {"grey, 2 bits, a transparent grey", with(kind(0, 2), [](PngRecipe& s) { s.transparentColour = true; }),
         libraryMissesKey},
        {"grey, 16 bits, a transparent grey", with(kind(0, 16), [](PngRecipe& s) { s.transparentColour = true; }),
         libraryMissesKey},
        {"grey and alpha, 8 bits", kind(4, 8)},
        {"grey and alpha, 16 bits", kind(4, 16)},
        {"RGB, 8 bits", kind(2, 8)},
        {"RGB, 16 bits", kind(2, 16)},
        {"RGB, 8 bits, a transparent colour", with(kind(2, 8), [](PngRecipe& s) { s.transparentColour = true; })},
        {"RGB, 16 bits, a transparent colour", with(kind(2, 16), [](PngRecipe& s) { s.transparentColour = true; }),
         libraryMissesKey},
        {"palette, 1 bit", with(kind(3, 1), [](PngRecipe& s) { s.paletteSize = 2; })},
        {"palette, 2 bits", with(kind(3, 2), [](PngRecipe& s) { s.paletteSize = 3; })},
        {"palette, 4 bits", with(kind(3, 4), [](PngRecipe& s) { s.paletteSize = 16; })},
        {"palette, 8 bits", with(kind(3, 8), [](PngRecipe& s) { s.paletteSize = 200; })},
        {"palette, 8 bits, some alphas",
         with(kind(3, 8), [](PngRecipe& s) { s.paletteSize = 5; s.transparentEntries = 3; })},
        {"palette, 4 bits, every alpha",
         with(kind(3, 4), [](PngRecipe& s) { s.paletteSize = 6; s.transparentEntries = 6; })},
        {"RGBA, 8 bits", kind(6, 8)},
        {"RGBA, 16 bits", kind(6, 16)},
    };
    for (const auto& k : kinds) {
        for (std::uint8_t interlace : {0, 1}) {
            // At 13 x 11 each interlace pass has pixels and low depths leave part of a byte
            // unused. At 1 x 1 just the first pass has any, and at 3 x 2 the second, third and
            // fifth are empty.
            for (auto [width, height] : {std::pair{13, 11}, std::pair{1, 1}, std::pair{3, 2}}) {
                PngRecipe recipe = k.recipe;
                recipe.interlace = interlace;
                recipe.width = width;
                recipe.height = height;
                recipe.filter = -1;
                Bytes png = makePng(recipe);
                std::string what = std::string(k.what) + (interlace ? ", interlaced, " : ", ") +
                                   std::to_string(width) + " x " + std::to_string(height);
                ReadResult<Image> ours = PngDecoder::read(png);
                Image theirs;
                ASSERT_TRUE(ours) << what << ": " << ours.getError();
                if (k.libraryMissesKey) {
                    PngRecipe opaque = recipe;
                    // The samples do not depend on this flag, so the library sees the same colours
                    // without the tRNS chunk.
                    opaque.transparentColour = false;
                    ASSERT_TRUE(decodeWithImageLibrary(makePng(opaque), theirs)) << what << ": " << IMG_GetError();
                    const int channels = channelsOf(recipe.colourType);
                    for (int y = 0; y < height; ++y) {
                        for (int x = 0; x < width; ++x) {
                            // A pixel is transparent when all its channels equal the first
                            // pixel's. Samples are compared at their full depth, so two 16-bit
                            // colours that differ in the low byte alone stay distinct although
                            // they may look alike at 8 bits.
                            bool isKey = true;
                            for (int c = 0; c < channels; ++c)
                                isKey = isKey && sampleAt(recipe, x, y, c) == sampleAt(recipe, 0, 0, c);
                            if (isKey) theirs.pixels[static_cast<std::size_t>(y * width + x) * 4 + 3] = 0;
                        }
                    }
                } else {
                    ASSERT_TRUE(decodeWithImageLibrary(png, theirs)) << what << ": " << IMG_GetError();
                }
                EXPECT_EQ(ours->width, theirs.width) << what;
                EXPECT_EQ(ours->height, theirs.height) << what;
                EXPECT_EQ(ours->pixels, theirs.pixels) << what;
            }
        }
    }
}

TEST_F(PngDecoderTest, TheContentsSheetsDecodeAsTheImageLibraryDecodesThem) {
    std::string resources = std::string(PELLORY_SOURCE_DIR) + "/Resources";
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        std::filesystem::path picture = entry.path();
        // The call to replace_extension changes picture itself, so below this line it names the
        // PNG. It is reached after the extension was found to be .plist, which is why the order of
        // the two conditions matters.
        if (picture.extension() != ".plist" || !std::filesystem::exists(picture.replace_extension(".png"))) continue;
        ReadResult<Bytes> png = FileUtils::readFile(picture.string());
        ASSERT_TRUE(png) << png.getError();
        ReadResult<Image> ours = PngDecoder::read(png.getValue());
        Image theirs;
        ASSERT_TRUE(ours) << picture << ": " << ours.getError();
        ASSERT_TRUE(decodeWithImageLibrary(png.getValue(), theirs)) << picture;
        EXPECT_EQ(ours->width, theirs.width);
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole sheets of bytes.
        EXPECT_TRUE(ours->pixels == theirs.pixels) << picture;
        ++sheets;
    }
    // Without this the test would pass on a folder where the loop matched nothing.
    EXPECT_GE(sheets, 8);
}

// A damaged or unknown picture is refused with the reason, which the
// texture cache writes after the file's name.
TEST_F(PngDecoderTest, RefusesDamagedAndUnknownPicturesSayingWhy) {
    auto cut = [](Bytes png, std::size_t keep) {
        png.resize(keep);
        return png;
    };
    // The first chunk of `type`, with new data and perhaps a new type.
    auto replaceChunk = [](Bytes png, const char* type, const Bytes& data, const char* newType = nullptr) {
        // Starts behind the 8-byte signature and steps from chunk to chunk: 4 bytes of length, 4
        // of type, the data and 4 of checksum, hence 12 + length. If the type is not found, the
        // picture comes back unchanged.
        for (std::size_t at = 8; at + 12 <= png.size();) {
            std::size_t length = (std::size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
            if (std::memcmp(&png[at + 4], type, 4) == 0) {
                Bytes chunk;
                // The chunk is written anew rather than patched, so its length and checksum go
                // with the new data and the decoder gets as far as the fault being tested.
                putChunk(chunk, newType ? newType : type, data);
                png.erase(png.begin() + static_cast<long>(at), png.begin() + static_cast<long>(at + 12 + length));
                png.insert(png.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                return png;
            }
            at += 12 + length;
        }
        return png;
    };
    auto header = [](std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType) {
        Bytes data;
        putBigEndian(data, width);
        putBigEndian(data, height);
        data.insert(data.end(), {depth, colourType, 0, 0, 0});
        return data;
    };
    const PngRecipe rgba;
    const Bytes good = makePng(rgba);
    // Well-formed image data of the right size, 5 rows of 29 zero bytes, which one case shortens
    // by 30 bytes.
    const Bytes stream = storedZlib(Bytes(static_cast<std::size_t>(rgba.height) * (rgba.width * 4 + 1), 0));
    // Each reason is a part of the expected message. The size cases change just the header: the
    // 145 bytes of rows fall short of the 6 * 29 = 174 a height of 6 needs, and exceed the 116 for
    // a height of 4.
    const struct {
        const char* what;
        Bytes png;
        const char* reason;
    } cases[] = {
        {"an empty file", {}, "the file is empty"},
        {"another format", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG file"},
        {"cut in its image data", cut(good, good.size() / 2), "truncated"},
        {"cut before IEND", makePng(with(rgba, [](PngRecipe& s) { s.end = false; })), "ends before its IEND chunk"},
        {"a wrong checksum", makePng(with(rgba, [](PngRecipe& s) { s.breakChecksum = true; })),
         "the IDAT chunk at byte 71 has a wrong checksum"},
        {"an unknown filter", makePng(with(rgba, [](PngRecipe& s) { s.filter = 5; })), "row 0 has the unknown filter 5"},
        {"a picture too wide", replaceChunk(good, "IHDR", header(20000, 5, 8, 6)), "20000 x 5 pixels, more than"},
        {"too many pixels", replaceChunk(good, "IHDR", header(16384, 8192, 8, 6)), "16384 x 8192 pixels, more than"},
        {"no pixels", replaceChunk(good, "IHDR", header(0, 5, 8, 6)), "0 x 5 pixels"},
        {"a depth its kind has not", replaceChunk(good, "IHDR", header(7, 5, 4, 2)), "colour type 2 has no depth of 4"},
        {"an unknown colour type", replaceChunk(good, "IHDR", header(7, 5, 8, 5)), "colour type 5 is unknown"},
        {"a colour beyond the palette",
         makePng(with(kind(3, 2), [](PngRecipe& s) { s.paletteSize = 2; s.indices = 4; })),
         "has a colour beyond its palette of 2"},
        {"a palette picture without a palette", replaceChunk(good, "IHDR", header(7, 5, 8, 3)), "without a palette"},
        {"an unknown critical chunk", replaceChunk(good, "tEXt", Bytes{1}, "TEXt"),
         "the TEXt chunk at byte 49 is critical and of a kind unknown here"},
        {"a chunk type that is not letters", replaceChunk(good, "tEXt", Bytes{1}, "t3Xt"),
         "the chunk at byte 49 has no valid type"},
        {"too little image data", replaceChunk(good, "IDAT", cut(stream, stream.size() - 30)), "damaged"},
        {"image data for a smaller picture", replaceChunk(good, "IHDR", header(7, 6, 8, 6)), "truncated"},
        {"image data for a larger picture", replaceChunk(good, "IHDR", header(7, 4, 8, 6)), "holds more than"},
    };
    for (const auto& c : cases) {
        ReadResult<Image> read = PngDecoder::read(c.png);
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.getError().find(c.reason), std::string::npos) << c.what << ": " << read.getError();
        Image image;
        std::string problem;
        // Decoding through an instance has to fail with the same text as the static read.
        EXPECT_FALSE(PngDecoder().decode(c.png, image, problem)) << c.what;
        EXPECT_EQ(problem, read.getError()) << c.what;
    }
}
