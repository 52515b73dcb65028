#include "engine/web/WebFontRasterizer.h"

#include <emscripten.h>

#include <cstdint>

// clang-format off
// The font's family number and its vertical metrics in design units
// (`units`: per em, ascender, descender, line gap); false and the reason in
// `reason` when the page has not made it usable.
EM_JS(bool, pelloryFontFace, (const char* path, int* family, int* units, char* reason, int reasonSize), {
    var font = Module.pelloryText.fonts[UTF8ToString(path)];
    var failed = !font ? 'was not loaded by the page' : font.failed;
    if (failed) {
        stringToUTF8(failed, reason, reasonSize);
        return false;
    }
    HEAP32[family >> 2] = font.family;
    HEAP32[(units >> 2) + 0] = font.unitsPerEm;
    HEAP32[(units >> 2) + 1] = font.ascender;
    HEAP32[(units >> 2) + 2] = font.descender;
    HEAP32[(units >> 2) + 3] = font.lineGap;
    return true;
});

EM_JS(void, pelloryClearText, (int width, int height), { Module.pelloryText.clear(width, height); });

// The line's box in the desktop's terms: the glyphs' advance, or their ink
// where it reaches beyond it, and the ink left of the pen.
EM_JS(int, pelloryTextBox, (int family, int pixelSize, const char* line, int* inkLeft), {
    var metrics = Module.pelloryText.withFont(family, pixelSize).measureText(UTF8ToString(line));
    // A browser that gives no ink box leaves the advance alone.
    var left = Math.max(0, Math.round(metrics.actualBoundingBoxLeft || 0));
    HEAP32[inkLeft >> 2] = left;
    return Math.max(Math.round(metrics.width), Math.round(metrics.actualBoundingBoxRight || 0)) + left;
});

// Draws with the font the last box was measured in.
EM_JS(void, pelloryDrawText, (const char* line, int x, int baseline, int outline, int r, int g, int b, int a), {
    var context = Module.pelloryText.context();
    var style = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    if (outline > 0) {
        // The stroke is centred on the glyphs' edges: twice as wide reaches the outline out.
        context.lineWidth = 2 * outline;
        context.strokeStyle = style;
        context.strokeText(UTF8ToString(line), x, baseline);
    } else {
        context.fillStyle = style;
        context.fillText(UTF8ToString(line), x, baseline);
    }
});

// The canvas's pixels, straight alpha as the engine keeps them.
EM_JS(void, pelloryReadText, (std::uint8_t* out, int width, int height), {
    HEAPU8.set(Module.pelloryText.context().getImageData(0, 0, width, height).data, out);
});
// clang-format on

namespace {

int ceilOfRatio(long long numerator, long long denominator) {
    long long quotient = numerator / denominator;
    return static_cast<int>(quotient + (numerator % denominator > 0 ? 1 : 0));
}

// Sizes as the desktop's font library rounds them: each metric scaled to
// the pixel size and rounded up.
struct FaceMetrics {
    int ascent = 0;
    int height = 0;
    int lineSkip = 0;

    FaceMetrics(const int units[4], int pixelSize) {
        long long perEm = units[0];
        ascent = ceilOfRatio(static_cast<long long>(units[1]) * pixelSize, perEm);
        height = ceilOfRatio(static_cast<long long>(units[1] - units[2]) * pixelSize, perEm);
        lineSkip = ceilOfRatio(static_cast<long long>(units[1] - units[2] + units[3]) * pixelSize, perEm);
    }
};

class WebFontFace : public FontFace {
public:
    WebFontFace(int family, int pixelSize, int outline, const FaceMetrics& metrics)
        : family_(family), pixelSize_(pixelSize), outline_(outline), metrics_(metrics) {}

    int textWidth(const std::string& text) override {
        if (text.empty()) return 0;
        int inkLeft = 0;
        return pelloryTextBox(family_, pixelSize_, text.c_str(), &inkLeft) + 2 * outline_;
    }
    int height() const override { return metrics_.height + 2 * outline_; }
    int lineSkip() const override { return metrics_.lineSkip; }

    void drawLine(const std::string& line, const Color4B& color, int x, int y, Image&) override {
        int inkLeft = 0;
        pelloryTextBox(family_, pixelSize_, line.c_str(), &inkLeft);
        pelloryDrawText(line.c_str(), x + outline_ + inkLeft, y + outline_ + metrics_.ascent, outline_, color.r,
                        color.g, color.b, color.a);
    }

private:
    int family_;
    int pixelSize_;
    int outline_;
    FaceMetrics metrics_;
};
}  // namespace

std::unique_ptr<FontFace> WebFontRasterizer::openFace(const std::string& path, int pixelSize, int outline,
                                                      std::string& error) {
    int family = 0;
    int units[4] = {};
    char reason[160] = {};
    if (!pelloryFontFace(path.c_str(), &family, units, reason, sizeof reason)) {
        error = reason;
        return nullptr;
    }
    return std::make_unique<WebFontFace>(family, pixelSize, outline, FaceMetrics(units, pixelSize));
}

void WebFontRasterizer::beginImage(int width, int height, Image& out) {
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    pelloryClearText(width, height);
}

void WebFontRasterizer::endImage(Image& out) {
    if (out.width > 0 && out.height > 0) pelloryReadText(out.pixels.data(), out.width, out.height);
}
