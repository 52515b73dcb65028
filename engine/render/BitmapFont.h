#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ReadResult.h"

// Where one character sits on a page of a bitmap font, in pixels.
struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font read from a ".fnt" text file (docs/formats/bitmap-font.md):
// line metrics, the page pictures and every character's place on them.
class BitmapFont {
public:
    // Read once per file and kept; null (logged once) when the file is
    // missing or malformed.
    static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
    // Reads the text of a ".fnt" file; page names are taken relative to the
    // folder of `fntFile`. A file cut short still gives the font it holds
    // whole: a char or kerning line without all its fields is left out, and
    // fewer of them than "chars" or "kernings" announced, each is logged with
    // the file.
    static ReadResult<std::shared_ptr<const BitmapFont>> parse(const std::string& text, const std::string& fntFile);

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // Content names of the page pictures, by page id.
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }
    // Null when the font has no such character.
    const BitmapGlyph* getGlyph(std::uint32_t codePoint) const;
    int getKerning(std::uint32_t first, std::uint32_t second) const;

private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<std::uint32_t, BitmapGlyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
};
