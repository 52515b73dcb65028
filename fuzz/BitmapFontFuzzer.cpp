// Bitmap fonts: the ".fnt" text, then every character and pair looked up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/BitmapFont.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadResult<std::shared_ptr<const BitmapFont>> parsed =
        BitmapFont::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz/font.fnt");
    if (!parsed) {
        FUZZ_CHECK(!parsed.getError().empty());
        return 0;
    }
    const std::shared_ptr<const BitmapFont>& font = parsed.getValue();
    // A label draws each glyph from its page: the page must be one the font names.
    for (std::uint32_t codePoint = 0; codePoint < 0x180; ++codePoint) {
        const BitmapGlyph* glyph = font->getGlyph(codePoint);
        if (!glyph) continue;
        FUZZ_CHECK(glyph->page >= 0 && static_cast<std::size_t>(glyph->page) < font->getPageFiles().size());
        FUZZ_CHECK(glyph->width >= 0 && glyph->height >= 0);
        font->getKerning(codePoint, 'A');
        font->getKerning('A', codePoint);
    }
    return 0;
}
