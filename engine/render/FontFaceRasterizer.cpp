/*
 * Breaks text into lines, places them in a box and draws them through font faces that a subclass
 * opens. measure() and rasterize() both call layOut() with the face of the unscaled size, so they
 * agree on lines and box. rasterize() then takes faces of the scaled size and draws with them
 * between beginImage() and endImage(). The broken lines pass from layOut() to the drawing loop in
 * lines_, which the next layout overwrites.
 */
#include "engine/render/FontFaceRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {
// Rounds to the nearest pixel but never below 1: 12.4 gives 12 and 0.3 gives 1.
int pixelSizeOf(float fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize))); }
}  // namespace

// The callback reads measuring_ when it is called, so the breaker can be built before a face
// exists; measuring_ must be set whenever the breaker runs.
FontFaceRasterizer::FontFaceRasterizer()
    : breaker_([this](const std::string& s) { return measuring_->textWidth(s); }) {}

// Failure is remembered by file alone and looked up first, so one size that cannot be opened turns
// away later requests for that file at every size.
FontFace* FontFaceRasterizer::face(const std::string& file, int pixelSize, int outline) {
    if (failed_.count(file)) return nullptr;
    auto it = faces_.find(FaceKeyView(file, pixelSize, outline));
    if (it != faces_.end()) return it->second.get();

    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    std::string error = "was not found";
    std::unique_ptr<FontFace> opened = path.empty() ? nullptr : openFace(path, pixelSize, outline, error);
    if (!opened) {
        logError("Font \"%s\" %s; its texts are drawn as nothing", file.c_str(), error.c_str());
        failed_.insert(file);
        return nullptr;
    }
    return faces_.emplace(FaceKey{file, pixelSize, outline}, std::move(opened)).first->second.get();
}

void FontFaceRasterizer::layOut(const std::string& text, const TextStyle& style, FontFace* fill, Layout& layout) {
    int outline = std::max(0, style.outlineWidth);
    // A width of 0 or less leaves wrap at 0, and the image then takes the width of the widest
    // line. A width of 100.2 with an outline of 2 gives a wrap of 101 and leaves 97 for the text.
    int wrap = style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width)) : 0;
    measuring_ = fill;
    // The outline must fit in the width too.
    breaker_.breakLines(text, wrap > 0 ? std::max(1, wrap - 2 * outline) : 0, lines_);
    measuring_ = nullptr;

    int widest = 0;
    for (const std::string& line : lines_) widest = std::max(widest, fill->textWidth(line));
    layout.lineSkip = fill->lineSkip();
    bool empty = text.empty();
    int blockWidth = empty ? 0 : widest + 2 * outline;
    // The last line adds its full height instead of a skip: three lines with skip 20, height 18
    // and outline 2 give 40 + 18 + 4 = 62.
    int blockHeight = empty ? 0 : static_cast<int>(lines_.size() - 1) * layout.lineSkip + fill->height() + 2 * outline;

    layout.imageWidth = wrap > 0 ? wrap : blockWidth;
    layout.imageHeight = style.dimensions.height > 0 ? static_cast<int>(std::ceil(style.dimensions.height)) : blockHeight;
    // Negative when a fixed height is less than the block: 62 in 50 gives -12, and centring then
    // starts the block at -6.
    int spare = layout.imageHeight - blockHeight;
    switch (style.vAlign) {
        case TextVAlignment::Top: layout.blockTop = 0; break;
        case TextVAlignment::Center: layout.blockTop = spare / 2; break;
        case TextVAlignment::Bottom: layout.blockTop = spare; break;
    }
}

int FontFaceRasterizer::lineLeft(const std::string& line, TextHAlignment hAlign, int imageWidth, int outline,
                                 FontFace* fill) {
    int spare = imageWidth - 2 * outline - fill->textWidth(line);
    switch (hAlign) {
        case TextHAlignment::Left: return outline;
        case TextHAlignment::Center: return outline + spare / 2;
        case TextHAlignment::Right: return outline + spare;
    }
    return outline;
}

bool FontFaceRasterizer::measure(const std::string& text, const TextStyle& style, Size& out) {
    FontFace* fill = face(style.fontFile, pixelSizeOf(style.fontSize), 0);
    if (!fill) return false;
    Layout layout;
    layOut(text, style, fill, layout);
    out = Size(static_cast<float>(layout.imageWidth), static_cast<float>(layout.imageHeight));
    return true;
}

bool FontFaceRasterizer::rasterize(const std::string& text, const TextStyle& style, float scale, Image& out) {
    FontFace* designFill = face(style.fontFile, pixelSizeOf(style.fontSize), 0);
    if (!designFill) return false;
    // Lines and places come from the layout in points, so that every scale
    // breaks and aligns the text alike.
    Layout layout;
    layOut(text, style, designFill, layout);
    // Written as a negation so that NaN also falls back to 1.
    if (!(scale > 0)) scale = 1;
    int outline = std::max(0, style.outlineWidth);
    int pixelSize = pixelSizeOf(style.fontSize * scale);
    int scaledOutline = 0;
    // Kept at 1 pixel or more, so a thin outline does not round away at a small scale.
    if (outline > 0) scaledOutline = std::max(1, static_cast<int>(std::lround(static_cast<float>(outline) * scale)));
    FontFace* fill = scale == 1 ? designFill : face(style.fontFile, pixelSize, 0);
    FontFace* stroke = outline > 0 ? face(style.fontFile, pixelSize, scaledOutline) : nullptr;
    if (!fill) return false;

    out.width = static_cast<int>(std::ceil(static_cast<float>(layout.imageWidth) * scale));
    out.height = static_cast<int>(std::ceil(static_cast<float>(layout.imageHeight) * scale));
    beginImage(out.width, out.height, out);
    // Every outline first, so that no line's outline covers its neighbour's glyphs.
    for (FontFace* pass : {stroke, fill}) {
        if (!pass) continue;
        // An outlined face's box starts one outline further out, so shifting it back by that much
        // puts its glyphs exactly under the fill's.
        int inset = pass == stroke ? scaledOutline : 0;
        const Color4B& color = pass == stroke ? style.outlineColor : style.color;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& line = lines_[i];
            // A blank line draws nothing but keeps its place, because y is worked out from the
            // index.
            if (line.empty()) continue;
            int x = lineLeft(line, style.hAlign, out.width, scaledOutline, fill);
            float top = static_cast<float>(layout.blockTop + outline + static_cast<int>(i) * layout.lineSkip);
            // Rounding the whole offset keeps errors from adding up: tops of 0, 15 and 30 at scale
            // 1.5 land on 0, 23 and 45.
            int y = static_cast<int>(std::lround(top * scale));
            pass->drawLine(line, color, x - inset, y - inset, out);
        }
    }
    endImage(out);
    return true;
}
