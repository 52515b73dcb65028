#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Vertex.h"
#include "engine/scene/SceneNode.h"

// A text drawn from a bitmap font, one quad per character. Its content size
// is the widest line by the number of lines times the font's line height.
// A missing font is logged once; the label then has no size and draws
// nothing.
class BitmapFontLabel : public SceneNode {
public:
    static BitmapFontLabel* createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                             TextHAlignment hAlign = TextHAlignment::Left);
    bool initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment hAlign);
    TextHAlignment getAlignment() const { return hAlign_; }

    // The glyphs' quads in node space, as drawn (before the transform).
    const std::vector<TexturedQuad>& getGlyphQuads() const { return quads_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void layOut();
    // Queues the run of quads [first, end) that share one page.
    void drawRun(Renderer& renderer, std::size_t first, std::size_t end);

    std::string text_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<RefPtr<Texture>> pages_;
    // In node space, with the page of each quad beside it.
    std::vector<TexturedQuad> quads_;
    std::vector<int> quadPages_;
    std::vector<TexturedQuad> worldQuads_;
    std::vector<std::uint32_t> codePoints_;
};
