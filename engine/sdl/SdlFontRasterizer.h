#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/FontRasterizer.h"
#include "engine/sdl/TextLineBreaker.h"

typedef struct _TTF_Font TTF_Font;

// Rasterises TrueType text with SDL2_ttf. Each font file is opened once per
// pixel size (and once more per outline width), so every scale a text is
// shown at has its fonts kept; a font that cannot be opened is logged once
// and its texts come out empty.
class SdlFontRasterizer : public FontRasterizer {
public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;

    SdlFontRasterizer(const SdlFontRasterizer&) = delete;
    SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

    bool rasterize(const std::string& text, const TextStyle& style, float scale, Image& out) override;
    bool measure(const std::string& text, const TextStyle& style, Size& out) override;

private:
    // Where the laid-out text sits in its image.
    struct Layout {
        int imageWidth = 0;
        int imageHeight = 0;
        int blockTop = 0;
        int lineSkip = 0;
    };

    // A lookup compares the file name in place: a hit allocates nothing.
    using FontKeyView = std::tuple<std::string_view, int, int>;
    struct FontKey {
        std::string file;
        int pointSize;
        int outline;
    };
    struct FontKeyLess {
        using is_transparent = void;
        static FontKeyView view(const FontKey& k) { return {k.file, k.pointSize, k.outline}; }
        static const FontKeyView& view(const FontKeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };

    TTF_Font* font(const std::string& file, int pointSize, int outline);
    void layOut(const std::string& text, const TextStyle& style, TTF_Font* fill, Layout& layout);
    static int lineLeft(const std::string& line, TextHAlignment hAlign, int imageWidth, int outline, TTF_Font* fill);
    void drawLine(TTF_Font* font, const std::string& line, const Color4B& color, int x, int y, Image& out);

    bool ready_ = false;
    std::map<FontKey, TTF_Font*, FontKeyLess> fonts_;
    std::set<std::string> failed_;
    TextLineBreaker breaker_;
    TTF_Font* measuring_ = nullptr;
    std::vector<std::string> lines_;
    Image glyphs_;
};
