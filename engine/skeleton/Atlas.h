#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/ReadResult.h"

// One picture of an atlas; the file name is a content name.
struct AtlasPage {
    std::string pictureFile;
    int width = 0;
    int height = 0;
};

// Where a picture sits on its page, in page pixels from the top-left.
// width / height are the kept part upright; a rotated region is stored
// turned 90 degrees clockwise. offset / original undo a packer's trimming.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool rotated = false;
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
};

// The pages and regions of an atlas file (format: docs/formats/skeleton.md).
class Atlas : public EngineObject {
public:
    // The atlas, or the reason naming the file (and the line, when the text
    // is at fault). Page pictures are named relative to `pageFolder` ("" or
    // "skeletons/"); a file's are relative to its own folder.
    static ReadResult<RefPtr<Atlas>> readFile(const std::string& atlasFile);
    static ReadResult<RefPtr<Atlas>> readText(const std::string& text, const std::string& pageFolder,
                                              const std::string& nameForErrors);
    // The same, autoreleased, or null with the reason logged.
    static Atlas* createFromFile(const std::string& atlasFile);
    static Atlas* createFromText(const std::string& text, const std::string& pageFolder,
                                 const std::string& nameForErrors);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    Atlas() = default;
    static Atlas* autoreleasedOrLogged(ReadResult<RefPtr<Atlas>> atlas);
    bool parse(const std::string& text, const std::string& pageFolder, std::string& error);
    bool parsePage(const std::vector<std::string>& words, const std::string& pageFolder, std::string& error);
    bool parseRegion(const std::vector<std::string>& words, std::string& error);

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, std::size_t> regionsByName_;
};
