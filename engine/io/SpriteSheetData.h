#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/ReadResult.h"
#include "engine/io/Value.h"

// One picture of a sprite sheet (docs/formats/sprite-sheets.md).
struct SpriteFrameData {
    std::string name;
    // Where the frame lies in the texture, in pixels from its top-left
    // corner. A rotated frame is stored turned 90° clockwise, so this
    // rectangle's width is the upright picture's height.
    Rect rect;
    bool rotated = false;
    // Centre of the trimmed picture minus centre of the untrimmed one, y up.
    Point offset;
    // The untrimmed picture's size.
    Size sourceSize;

    // The trimmed picture's size as it is shown, upright.
    Size getUprightSize() const { return rotated ? Size(rect.size.height, rect.size.width) : rect.size; }
};

// The contents of a sprite sheet's property list.
struct SpriteSheetData {
    // Resolved against the sheet's folder: the PNG lies next to the sheet.
    std::string textureFile;
    Size textureSize;
    std::vector<SpriteFrameData> frames;

    // Reads a sheet read with FileUtils. Bad frames are skipped with a
    // logged error naming the sheet and the frame; the reason, naming the
    // sheet, when the metadata is unusable or no frame is left.
    static ReadResult<SpriteSheetData> parse(const ValueMap& sheet, const std::string& sheetPath);
};
