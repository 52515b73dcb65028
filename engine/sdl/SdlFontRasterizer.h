/*
 * Fills in the SDL2_ttf steps of FontFaceRasterizer; endImage has nothing to do because drawLine
 * already composites into the image.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFaceRasterizer.h"

// Rasterises TrueType text with SDL2_ttf.
class SdlFontRasterizer : public FontFaceRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;

    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

private:
    std::unique_ptr<FontFace> openFace(const std::string& path, int pixelSize, int outline,
                                       std::string& error) override;
    void beginImage(int width, int height, Image& out) override;
    void endImage(Image&) override {}

    // Set when TTF_Init succeeded; openFace needs it, and TTF_Quit is called only then.
    bool ready_ = false;
};
