#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlMediaServices.h"
#include "engine/sdl/SdlPngWriter.h"

// Compares rendered frames with approved PNGs under a tolerance, so that a
// filtering or rounding change of a few levels does not fail a picture.
//
// PELLORY_APPROVE=1 (re)writes the approved picture instead of comparing.
// A frame that does not match is written next to the build as
// <name>.actual.png, to be looked at and approved or fixed.
namespace PictureCompare {

struct Tolerance {
    // Mean difference per channel, on the 0-255 scale.
    double meanDifference = 1.0;
    // A pixel is far off when one of its channels differs by more than this...
    int farOff = 40;
    // ...and only this share of the pixels may be far off.
    double farOffShare = 0.005;
};

inline bool approving() {
    const char* approve = std::getenv("PELLORY_APPROVE");
    return approve && std::string(approve) == "1";
}

inline std::string candidatePath(const std::string& name) {
    return std::string(PELLORY_BINARY_DIR) + "/" + name + ".actual.png";
}

// Writes the frame next to the build; returns where.
inline std::string writeCandidate(const Image& frame, const std::string& name) {
    std::string path = candidatePath(name);
    saveImageAsPng(frame, path);
    return path;
}

inline bool loadPng(const std::string& path, Image& out) {
    ReadResult<std::vector<std::uint8_t>> bytes = FileUtils::readFile(path);
    if (!bytes) return false;
    // A decoder of our own: the comparison must not depend on which one a test installed.
    std::string error;
    return createPictureDecoder()->decode(bytes.getValue(), out, error);
}

// A screen shows no alpha; blending leaves the frame's a little below
// opaque here and there, which picture viewers would show as washed out.
inline void makeOpaque(Image& frame) {
    for (std::size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
}

// Each square of factor × factor pixels averaged into one; a smaller copy is
// what gets approved, which keeps the stored pictures small and forgives
// single-pixel differences at edges.
inline Image downscale(const Image& image, int factor) {
    Image out;
    if (factor <= 1) return image;
    out.width = image.width / factor;
    out.height = image.height / factor;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int k = 0; k < 4; ++k) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        std::size_t at = (static_cast<std::size_t>(y * factor + dy) * image.width + x * factor + dx) * 4;
                        sum += image.pixels[at + k];
                    }
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4 + k] =
                    static_cast<std::uint8_t>((sum + area / 2) / area);
            }
    return out;
}

// Rounds every colour channel to the middle of its band of `step` levels.
// Stored pictures with fewer distinct colours compress to a fraction of
// the size; the bands are far finer than the comparison's tolerance.
inline void reduceColours(Image& image, int step) {
    if (step <= 1) return;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (i % 4 == 3) continue;
        int banded = image.pixels[i] / step * step + step / 2;
        image.pixels[i] = static_cast<std::uint8_t>(std::min(banded, 255));
    }
}

// Compares `actual` with <approvedDir>/<name>.png, or writes that file when approving.
inline void expectMatchesApproved(const Image& actual, const std::string& approvedDir, const std::string& name,
                                  const Tolerance& tolerance = Tolerance()) {
    const std::string approvedPath = approvedDir + "/" + name + ".png";
    if (approving()) {
        EXPECT_TRUE(saveImageAsPng(actual, approvedPath)) << approvedPath;
        return;
    }
    Image approved;
    if (!loadPng(approvedPath, approved)) {
        ADD_FAILURE() << "no approved picture " << approvedPath << "; the frame is in "
                      << writeCandidate(actual, name) << " (PELLORY_APPROVE=1 approves it)";
        return;
    }
    if (approved.width != actual.width || approved.height != actual.height) {
        ADD_FAILURE() << name << " is " << actual.width << "x" << actual.height << ", its approved picture "
                      << approved.width << "x" << approved.height << "; the frame is in "
                      << writeCandidate(actual, name);
        return;
    }

    double sum = 0;
    std::size_t farOff = 0;
    const std::size_t pixels = static_cast<std::size_t>(actual.width) * actual.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int k = 0; k < 4; ++k) {
            int d = std::abs(static_cast<int>(actual.pixels[i * 4 + k]) - approved.pixels[i * 4 + k]);
            sum += d;
            worst = std::max(worst, d);
        }
        if (worst > tolerance.farOff) ++farOff;
    }
    const double meanDifference = sum / static_cast<double>(pixels * 4);
    const double farOffShare = static_cast<double>(farOff) / static_cast<double>(pixels);
    if (meanDifference > tolerance.meanDifference || farOffShare > tolerance.farOffShare)
        ADD_FAILURE() << name << " differs from its approved picture: mean difference " << meanDifference << ", "
                      << farOff << " pixels far off; the frame is in " << writeCandidate(actual, name);
}

}  // namespace PictureCompare
