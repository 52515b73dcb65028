/*
 * Opens TrueType fonts with SDL2_ttf and draws lines of text into RGBA images. The library is
 * started once per rasterizer, and openFace hands out faces that each own one font. A face renders
 * a line to an SDL surface, copies it into its own glyph image and composites that onto the
 * caller's image, which beginImage has cleared to transparent.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/sdl/SdlSurfacePixels.h"

namespace {
// Straight-alpha "over" of `src` (its alpha scaled by `alpha`) onto `dst` at (x, y).
void compositeOver(Image& dst, const Image& src, int x, int y, std::uint8_t alpha) {
    for (int row = 0; row < src.height; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst.height) continue;
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = &src.pixels[(static_cast<std::size_t>(row) * src.width + col) * 4];
            std::uint8_t* d = &dst.pixels[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            // Both alphas run to 255, so dividing by 255 twice gives 0 to 1: an opaque glyph pixel
            // at alpha 128 gives about 0.502, and over an empty pixel it stores alpha 128 with its
            // colour unchanged.
            float sa = s[3] * alpha / (255.0f * 255.0f);
            // Skipping clear pixels also keeps outA above zero for the division below.
            if (sa <= 0) continue;
            float da = d[3] / 255.0f;
            float outA = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>((s[k] * sa + d[k] * da * (1 - sa)) / outA + 0.5f);
            d[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
        }
    }
}

class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override { TTF_CloseFont(font_); }

    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int textWidth(const std::string& text) override {
        if (text.empty()) return 0;
        int w = 0, h = 0;
        return TTF_SizeUTF8(font_, text.c_str(), &w, &h) == 0 ? w : 0;
    }
    int height() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }

    void drawLine(const std::string& line, const Color4B& color, int x, int y, Image& out) override {
        // Rendered opaque; the colour's own alpha is applied once, while compositing.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{color.r, color.g, color.b, 255});
        if (!surface) return;
        // glyphs_ is kept between calls so its buffer is reused.
        if (copySurfaceToImage(surface, glyphs_)) compositeOver(out, glyphs_, x, y, color.a);
        SDL_FreeSurface(surface);
    }

private:
    TTF_Font* font_;
    Image glyphs_;
};
}  // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_) logError("The font library could not start: %s", TTF_GetError());
}

// The faces close before the library does.
SdlFontRasterizer::~SdlFontRasterizer() {
    closeFaces();
    if (ready_) TTF_Quit();
}

std::unique_ptr<FontFace> SdlFontRasterizer::openFace(const std::string& path, int pixelSize, int outline,
                                                      std::string& error) {
    if (!ready_) {
        error = "cannot be opened without the font library";
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    if (!opened) {
        error = TTF_GetError();
        return nullptr;
    }
    // The outline belongs to the open font, so later measuring and drawing through this face both
    // include it.
    if (outline > 0) TTF_SetFontOutline(opened, outline);
    return std::make_unique<SdlFontFace>(opened);
}

void SdlFontRasterizer::beginImage(int width, int height, Image& out) {
    // Zero bytes are transparent black, the empty ground that compositeOver blends the lines onto.
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
}
