#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FontRasterizer.h"
#include "engine/sdl/TextLineBreaker.h"

typedef struct _TTF_Font TTF_Font;

// Rasterises TrueType text with SDL2_ttf. Each font file is opened once per
// size (and once more per outline width); a font that cannot be opened is
// logged once and its texts come out empty.
class SdlFontRasterizer : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;

    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    bool rasterize(const std::string& text, const TextStyle& style, Image& out) override;
    bool measure(const std::string& text, const TextStyle& style, Size& out) override;

private:
    // Where the laid-out text sits in its image.
    struct Layout {
        int imageWidth = 0;
        int imageHeight = 0;
        int blockTop = 0;
        int lineSkip = 0;
    };

    TTF_Font* font(const std::string& file, int pointSize, int outline);
    void layOut(const std::string& text, const TextStyle& style, TTF_Font* fill, Layout& layout);
    int lineLeft(const std::string& line, const TextStyle& style, const Layout& layout, TTF_Font* fill) const;
    void drawLine(TTF_Font* font, const std::string& line, const Color4B& color, int x, int y, Image& out);

    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    TextLineBreaker breaker_;
    TTF_Font* measuring_ = nullptr;
    std::vector<std::string> lines_;
    Image glyphs_;
};
