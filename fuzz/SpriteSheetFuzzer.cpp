// Sprite sheets: the property list, then the frame records made from it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/PlistParser.h"
#include "engine/io/SpriteSheetData.h"

namespace {
const char* const kSheet = "fuzz/sheet.plist";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A broken list reaches the sheet reader as an empty one, as in the game.
    ValueMap sheet = PlistParser::parse(text, kSheet).getValueOr({});
    ReadResult<SpriteSheetData> read = SpriteSheetData::parse(sheet, kSheet);
    if (!read) {
        FUZZ_CHECK(!read.getError().empty());
        return 0;
    }
    const SpriteSheetData& parsed = read.getValue();
    // The renderer trusts every frame it is handed to lie on the texture.
    FUZZ_CHECK(!parsed.frames.empty());
    FUZZ_CHECK(!parsed.textureFile.empty());
    const Size& texture = parsed.textureSize;
    FUZZ_CHECK(std::isfinite(texture.width) && std::isfinite(texture.height));
    FUZZ_CHECK(texture.width > 0 && texture.height > 0);
    for (const SpriteFrameData& frame : parsed.frames) {
        const Rect& r = frame.rect;
        FUZZ_CHECK(r.size.width > 0 && r.size.height > 0);
        FUZZ_CHECK(r.origin.x >= 0 && r.origin.y >= 0);
        FUZZ_CHECK(r.getMaxX() <= texture.width && r.getMaxY() <= texture.height);
        Size upright = frame.getUprightSize();
        FUZZ_CHECK(std::isfinite(frame.sourceSize.width) && std::isfinite(frame.sourceSize.height));
        FUZZ_CHECK(frame.sourceSize.width >= upright.width && frame.sourceSize.height >= upright.height);
        FUZZ_CHECK(std::isfinite(frame.offset.x) && std::isfinite(frame.offset.y));
    }
    return 0;
}
