#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFaceRasterizer.h"

// Rasterises text with the page's own text engine: the content's fonts are
// FontFaces the page loaded from their bytes (engine/web/font-faces.js), the
// lines are drawn on one hidden canvas, reused, and read back.
class WebFontRasterizer : public FontFaceRasterizer {
private:
    std::unique_ptr<FontFace> openFace(const std::string& path, int pixelSize, int outline,
                                       std::string& error) override;
    void beginImage(int width, int height, Image& out) override;
    void endImage(Image& out) override;
};
