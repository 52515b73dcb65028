// Atlas files: the text, then every region it names looked up.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/EngineObject.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The size is passed explicitly because the input has no terminator and may contain zero
    // bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadResult<RefPtr<Atlas>> read = Atlas::readText(text, "skeletons/", "fuzz/fuzz.atlas");
    // A failed read must name the file: rfind with position 0 matches only at the very start of
    // the message.
    FUZZ_CHECK(read || read.getError().rfind("Atlas \"fuzz/fuzz.atlas\": ", 0) == 0);
    if (read) {
        const Atlas* atlas = read.getValue().get();
        FUZZ_CHECK(!atlas->getPages().empty());
        for (const AtlasPage& page : atlas->getPages()) FUZZ_CHECK(page.width > 0 && page.height > 0);
        // Attachments cut their pictures out of the page: a region kept lies on it.
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string statement;
            std::string name;
            if (!(words >> statement >> name) || statement != "region") continue;
            const AtlasRegion* region = atlas->findRegion(name);
            // This scan is looser than a parser, so a name it picks up need not be a region the
            // atlas knows.
            if (!region) continue;
            // Checked before the page is indexed below.
            FUZZ_CHECK(region->page >= 0 && static_cast<std::size_t>(region->page) < atlas->getPages().size());
            const AtlasPage& page = atlas->getPages()[static_cast<std::size_t>(region->page)];
            // A rotated region lies on its side, so its sizes swap: 30 wide and 10 high covers 10
            // across and 30 down, and at x 90 it just fits a page 100 wide.
            const int across = region->rotated ? region->height : region->width;
            const int down = region->rotated ? region->width : region->height;
            FUZZ_CHECK(region->width > 0 && region->height > 0 && region->x >= 0 && region->y >= 0);
            FUZZ_CHECK(region->x + across <= page.width && region->y + down <= page.height);
        }
    }
    return 0;
}
