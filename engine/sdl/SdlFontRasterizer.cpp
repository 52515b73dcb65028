/*
 * Measures text and draws it into RGBA images with SDL_ttf. layOut() breaks the text into lines_
 * and works out the image size and the top of the text block in points; measure() returns that
 * size, while rasterize() scales it and draws the lines, outlines first. Opened fonts are kept by
 * file, size and outline until the destructor. lines_, glyphs_ and measuring_ are working storage
 * shared by the calls, so one instance must not be used by two threads at once.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/sdl/SdlSurfacePixels.h"

namespace {
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // A text the library cannot measure counts as having no width.
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

int pointSizeOf(const TextStyle& style) { return std::max(1, static_cast<int>(std::lround(style.fontSize))); }

// Straight-alpha "over" of `src` (its alpha scaled by `alpha`) onto `dst` at (x, y).
void compositeOver(Image& dst, const Image& src, int x, int y, std::uint8_t alpha) {
    for (int row = 0; row < src.height; ++row) {
        int dy = y + row;
        // Parts outside the image are clipped, so callers may pass negative positions or text
        // larger than the image.
        if (dy < 0 || dy >= dst.height) continue;
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = &src.pixels[(static_cast<std::size_t>(row) * src.width + col) * 4];
            std::uint8_t* d = &dst.pixels[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            float sa = s[3] * alpha / (255.0f * 255.0f);
            // Skipping clear pixels also keeps outA above zero for the division below.
            if (sa <= 0) continue;
            float da = d[3] / 255.0f;
            // White at half alpha over opaque black: outA is 0.5 + 1 * 0.5 = 1 and each colour
            // becomes 255 * 0.5 / 1, rounded to 128.
            float outA = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>((s[k] * sa + d[k] * da * (1 - sa)) / outA + 0.5f);
            d[3] = static_cast<std::uint8_t>(outA * 255 + 0.5f);
        }
    }
}
}  // namespace

SdlFontRasterizer::SdlFontRasterizer()
    : breaker_([this](const std::string& s) { return textWidth(measuring_, s); }) {
    ready_ = TTF_Init() == 0;
    if (!ready_) logError("The font library could not start: %s", TTF_GetError());
}

SdlFontRasterizer::~SdlFontRasterizer() {
    // Fonts have to be closed while the library is still running.
    for (auto& entry : fonts_) TTF_CloseFont(entry.second);
    if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::font(const std::string& file, int pointSize, int outline) {
    // Failures are remembered by file alone: after one size fails, every size of that file gives
    // null, without another attempt or log line.
    if (!ready_ || failed_.count(file)) return nullptr;
    auto it = fonts_.find(FontKeyView(file, pointSize, outline));
    if (it != fonts_.end()) return it->second;

    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pointSize);
    if (!opened) {
        logError("Font \"%s\" %s; its texts are drawn as nothing", file.c_str(),
                 path.empty() ? "was not found" : TTF_GetError());
        failed_.insert(file);
        return nullptr;
    }
    // The outline is a setting of the opened font itself, which is why each outline width has its
    // own entry in the cache.
    if (outline > 0) TTF_SetFontOutline(opened, outline);
    fonts_.emplace(FontKey{file, pointSize, outline}, opened);
    return opened;
}

void SdlFontRasterizer::layOut(const std::string& text, const TextStyle& style, TTF_Font* fill, Layout& layout) {
    int outline = std::max(0, style.outlineWidth);
    // 0 stands for no width limit; a fractional width is rounded up, 100.2 to 101.
    int wrap = style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width)) : 0;
    measuring_ = fill;
    // The outline must fit in the width too.
    breaker_.breakLines(text, wrap > 0 ? std::max(1, wrap - 2 * outline) : 0, lines_);
    measuring_ = nullptr;

    int widest = 0;
    for (const std::string& line : lines_) widest = std::max(widest, textWidth(fill, line));
    layout.lineSkip = TTF_FontLineSkip(fill);
    bool empty = text.empty();
    int blockWidth = empty ? 0 : widest + 2 * outline;
    // Three lines with a skip of 20, a font height of 18 and outline 2 take 2 * 20 + 18 + 4 = 62.
    int blockHeight = empty ? 0 : static_cast<int>(lines_.size() - 1) * layout.lineSkip + TTF_FontHeight(fill) + 2 * outline;

    layout.imageWidth = wrap > 0 ? wrap : blockWidth;
    layout.imageHeight = style.dimensions.height > 0 ? static_cast<int>(std::ceil(style.dimensions.height)) : blockHeight;
    // Negative when the text is taller than a fixed height: 62 in 50 gives -12, so Bottom starts
    // at -12 and loses its top lines, Center starts at -6 and loses both ends, and Top loses the
    // end.
    int spare = layout.imageHeight - blockHeight;
    switch (style.vAlign) {
        case TextVAlignment::Top: layout.blockTop = 0; break;
        case TextVAlignment::Center: layout.blockTop = spare / 2; break;
        case TextVAlignment::Bottom: layout.blockTop = spare; break;
    }
}

int SdlFontRasterizer::lineLeft(const std::string& line, TextHAlignment hAlign, int imageWidth, int outline,
                                TTF_Font* fill) {
    int spare = imageWidth - 2 * outline - textWidth(fill, line);
    switch (hAlign) {
        case TextHAlignment::Left: return outline;
        case TextHAlignment::Center: return outline + spare / 2;
        case TextHAlignment::Right: return outline + spare;
    }
    return outline;
}

void SdlFontRasterizer::drawLine(TTF_Font* font, const std::string& line, const Color4B& color, int x, int y,
                                 Image& out) {
    // Drawn opaque here; the colour's own alpha is applied once, when compositing.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!surface) return;
    if (copySurfaceToImage(surface, glyphs_)) compositeOver(out, glyphs_, x, y, color.a);
    SDL_FreeSurface(surface);
}

bool SdlFontRasterizer::measure(const std::string& text, const TextStyle& style, Size& out) {
    TTF_Font* fill = font(style.fontFile, pointSizeOf(style), 0);
    if (!fill) return false;
    Layout layout;
    layOut(text, style, fill, layout);
    out = Size(static_cast<float>(layout.imageWidth), static_cast<float>(layout.imageHeight));
    return true;
}

bool SdlFontRasterizer::rasterize(const std::string& text, const TextStyle& style, float scale, Image& out) {
    TTF_Font* designFill = font(style.fontFile, pointSizeOf(style), 0);
    if (!designFill) return false;
    // Lines and places come from the layout in points, so that every scale
    // breaks and aligns the text alike.
    Layout layout;
    layOut(text, style, designFill, layout);
    // The negated test also turns NaN into 1, along with zero and negative scales.
    if (!(scale > 0)) scale = 1;
    int outline = std::max(0, style.outlineWidth);
    int pointSize = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    int scaledOutline = 0;
    // An outline that was asked for stays at least one pixel wide: 1 at scale 0.25 would round to
    // 0.
    if (outline > 0) scaledOutline = std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * scale)));
    TTF_Font* fill = scale == 1 ? designFill : font(style.fontFile, pointSize, 0);
    // May be null although an outline was asked for; the text is then drawn without it.
    TTF_Font* stroke = outline > 0 ? font(style.fontFile, pointSize, scaledOutline) : nullptr;
    if (!fill) return false;

    out.width = static_cast<int>(std::ceil(static_cast<float>(layout.imageWidth) * scale));
    out.height = static_cast<int>(std::ceil(static_cast<float>(layout.imageHeight) * scale));
    // Starts fully transparent, so empty text with a fixed size gives a clear image of that size.
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);

    // Every outline first, so that no line's outline covers its neighbour's glyphs.
    for (TTF_Font* pass : {stroke, fill}) {
        if (!pass) continue;
        // The outlined rendering is larger by the outline on each side, so it starts that much
        // further up and left to surround the glyphs.
        int inset = pass == stroke ? scaledOutline : 0;
        const Color4B& color = pass == stroke ? style.outlineColor : style.color;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            // A blank line draws nothing but keeps its row, as `i` still counts it.
            if (line.empty()) continue;
            // Both passes measure with the fill font, so outline and glyphs get the same start.
            int x = lineLeft(line, style.hAlign, out.width, scaledOutline, fill);
            // The top is summed in points and scaled once, so rounding does not add up from line
            // to line: outline 2 and skip 20 put the second line at 22, which is 33 at scale 1.5.
            float top = static_cast<float>(layout.blockTop + outline + static_cast<int>(i) * layout.lineSkip);
            int y = static_cast<int>(std::lround(top * scale));
            drawLine(pass, line, color, x - inset, y - inset, out);
        }
    }
    return true;
}
