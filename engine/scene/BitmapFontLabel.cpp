/*
 * Lays a string out as one textured quad per visible glyph and queues those quads for drawing. A
 * change of text or alignment runs layOut, which decodes the UTF-8, measures the lines, sets the
 * content size and builds the quads in node space. draw then only copies them, applies the
 * transform and colour, and hands over runs that share a font page. quads_ and quadPages_ run in
 * parallel, so they must grow and be cleared together.
 */
#include "engine/scene/BitmapFontLabel.h"

#include <algorithm>

#include "engine/base/CreateAutoreleased.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {
// Decodes UTF-8; a malformed byte stands for itself.
void decodeUtf8(const std::string& text, std::vector<std::uint32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of continuation bytes, and the mask below strips its
        // length bits. C3 A9 has one: C3 & 1F is 3, then 3 << 6 | 29 gives E9.
        int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        std::uint32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        // A sequence cut off by the end of the text is malformed, and the loop must not read past
        // it.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only the lead byte is used up, so the bytes after it are decoded afresh: C3 41 gives C3,
        // then 41.
        if (extra > 0 && !valid) {
            out.push_back(byte);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}
}  // namespace

BitmapFontLabel* BitmapFontLabel::createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                                   TextHAlignment hAlign) {
    return createAutoreleased<BitmapFontLabel>(
        [&](BitmapFontLabel& label) { return label.initWithBitmapFont(fntFile, text, hAlign); });
}

bool BitmapFontLabel::initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign) {
    if (!SceneNode::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    font_ = BitmapFont::load(fntFile);
    // A glyph's page number indexes pages_, so a page that failed to load keeps its place as null.
    // Without a font the label is still created, but stays empty.
    if (font_) {
        for (const std::string& page : font_->getPageFiles())
            pages_.emplace_back(TextureCache::getInstance().addImage(page));
    }
    text_ = text;
    hAlign_ = hAlign;
    layOut();
    return true;
}

void BitmapFontLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

void BitmapFontLabel::setAlignment(TextHAlignment hAlign) {
    if (hAlign == hAlign_) return;
    hAlign_ = hAlign;
    layOut();
}

void BitmapFontLabel::layOut() {
    quads_.clear();
    quadPages_.clear();
    if (!font_ || text_.empty()) {
        setContentSize(Size::kZero);
        return;
    }
    decodeUtf8(text_, codePoints_);

    // First pass: the width of every line, to align them in the widest.
    std::vector<int> lineWidths(1, 0);
    // Zero stands for no left neighbour, at the start of each line. Both passes must step through
    // kerning, advances and skipped glyphs alike, or the lines would not fit the widths measured
    // here.
    std::uint32_t previous = 0;
    for (std::uint32_t cp : codePoints_) {
        if (cp == '\n') {
            lineWidths.push_back(0);
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font_->getGlyph(cp);
        // A character missing from the font takes no room, and kerning joins the glyphs on either
        // side of it.
        if (!glyph) continue;
        lineWidths.back() += font_->getKerning(previous, cp) + glyph->xAdvance;
        previous = cp;
    }
    int widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    float lineHeight = static_cast<float>(font_->getLineHeight());
    // Every newline adds a line, even a last one: "a\n" is two lines high.
    float height = lineHeight * static_cast<float>(lineWidths.size());
    setContentSize(Size(static_cast<float>(widest), height));

    std::size_t line = 0;
    auto lineStart = [&](std::size_t index) {
        int spare = widest - lineWidths[index];
        return hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? spare / 2 : spare;
    };
    float penX = static_cast<float>(lineStart(0));
    previous = 0;
    for (std::uint32_t cp : codePoints_) {
        if (cp == '\n') {
            ++line;
            penX = static_cast<float>(lineStart(line));
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font_->getGlyph(cp);
        if (!glyph) continue;
        penX += static_cast<float>(font_->getKerning(previous, cp));
        previous = cp;
        // A glyph without pixels gets no quad but still moves the pen.
        if (glyph->width > 0 && glyph->height > 0) {
            float left = penX + static_cast<float>(glyph->xOffset);
            // Node y grows upwards, so lines count down from the top. With height 40, line height
            // 20 and yOffset 3, the second line's glyph has its top at 17.
            float top = height - lineHeight * static_cast<float>(line) - static_cast<float>(glyph->yOffset);
            float right = left + static_cast<float>(glyph->width);
            float bottom = top - static_cast<float>(glyph->height);
            const Texture* page = pages_[static_cast<std::size_t>(glyph->page)].get();
            // The 1 only avoids a null page; drawRun leaves such quads out.
            float tw = page ? static_cast<float>(page->getPixelsWide()) : 1;
            float th = page ? static_cast<float>(page->getPixelsHigh()) : 1;
            float u0 = static_cast<float>(glyph->x) / tw, u1 = static_cast<float>(glyph->x + glyph->width) / tw;
            float v0 = static_cast<float>(glyph->y) / th, v1 = static_cast<float>(glyph->y + glyph->height) / th;
            TexturedQuad quad;
            // The bottom corners take v1, the larger v, because y in the page grows downwards. The
            // colour is filled in by draw.
            quad.corners[0] = {{left, bottom}, Color4B(), u0, v1};
            quad.corners[1] = {{right, bottom}, Color4B(), u1, v1};
            quad.corners[2] = {{right, top}, Color4B(), u1, v0};
            quad.corners[3] = {{left, top}, Color4B(), u0, v0};
            quads_.push_back(quad);
            quadPages_.push_back(glyph->page);
        }
        penX += static_cast<float>(glyph->xAdvance);
    }
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& transform) {
    if (quads_.empty()) return;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    worldQuads_.resize(quads_.size());
    for (std::size_t q = 0; q < quads_.size(); ++q) {
        for (int k = 0; k < 4; ++k) {
            TexturedVertex& out = worldQuads_[q].corners[k];
            out = quads_[q].corners[k];
            out.position = transform.apply(out.position);
            out.color = color;
        }
    }
    std::size_t first = 0;
    // Runs one step past the last quad to close the final run; the size test comes first so that
    // quadPages_ is not read there. Pages 0, 0, 1 give the runs [0, 2) and [2, 3).
    for (std::size_t q = 1; q <= quads_.size(); ++q) {
        if (q == quads_.size() || quadPages_[q] != quadPages_[first]) {
            drawRun(renderer, first, q);
            first = q;
        }
    }
}

void BitmapFontLabel::drawRun(Renderer& renderer, std::size_t first, std::size_t end) {
    const Texture* page = pages_[static_cast<std::size_t>(quadPages_[first])].get();
    if (!page) return;
    renderer.addQuads(page, BlendMode::Normal, worldQuads_.data() + first, end - first, getGlobalZOrder());
}
