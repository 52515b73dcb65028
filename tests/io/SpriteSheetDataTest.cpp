/*
 * Checks how a sprite sheet's property map is parsed into frames and a texture path. The first
 * test reads a fixture plist and compares four good frames field by field, then matches the
 * captured log against the frames that must be dropped. The second builds small maps in memory,
 * each spoiled in one way, and expects the whole parse to fail with an error that names the sheet.
 * A bad frame thus costs only itself, while bad metadata or a lack of good frames costs the sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "IoTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteSheetData.h"

namespace {
// Gives a pointer into the sheet's own frame list, so it holds only while the sheet lives
// unchanged; null when no frame has the name.
const SpriteFrameData* findFrame(const SpriteSheetData& sheet, const std::string& name) {
    for (const SpriteFrameData& frame : sheet.frames)
        if (frame.name == name) return &frame;
    return nullptr;
}

// Pairs the given metadata with one good 8 by 8 frame, so that a failed parse can only come from
// the metadata.
ValueMap sheetWithMetadata(ValueMap metadata) {
    ValueMap frame{{"frame", Value("{{0,0},{8,8}}")}};
    return {{"frames", Value(ValueMap{{"a.png", Value(frame)}})}, {"metadata", Value(std::move(metadata))}};
}
}  // namespace

TEST(SpriteSheet, ReadsTrimmedAndRotatedFramesAndSkipsBadOnes) {
    const std::string path = kIoFixtures + "/sheet.plist";
    ValueMap map = FileUtils::getInstance().getValueMapFromFile(path);
    // The capture must stand before the parse, or the lines about skipped frames would be missed.
    LogCapture log;
    ReadResult<SpriteSheetData> read = SpriteSheetData::parse(map, path);
    ASSERT_TRUE(read) << read.getError();
    const SpriteSheetData& sheet = read.getValue();
    EXPECT_EQ(sheet.textureFile, kIoFixtures + "/sheet.png");
    EXPECT_EQ(sheet.textureSize, Size(128, 128));
    ASSERT_EQ(sheet.frames.size(), 4u);

    const struct {
        const char* name;
        Rect rect;
        bool rotated;
        Point offset;
        Size sourceSize;
        // Size with the rotation undone: rotated.png has a 10 by 30 rect and so an upright size of
        // 30 by 10, while the unrotated frames keep their rect's size.
        Size upright;
    } expected[] = {
        {"plain.png", Rect(0, 0, 32, 16), false, Point(0, 0), Size(32, 16), Size(32, 16)},
        {"trimmed.png", Rect(40, 0, 20, 10), false, Point(-5, 3), Size(40, 20), Size(20, 10)},
        {"rotated.png", Rect(0, 20, 10, 30), true, Point(1, -2), Size(34, 16), Size(30, 10)},
        {"colorRectOnly.png", Rect(64, 0, 8, 8), false, Point(4, 4), Size(16, 16), Size(8, 8)},
    };
    for (const auto& e : expected) {
        const SpriteFrameData* frame = findFrame(sheet, e.name);
        ASSERT_NE(frame, nullptr) << e.name;
        EXPECT_EQ(frame->rect, e.rect) << e.name;
        EXPECT_EQ(frame->rotated, e.rotated) << e.name;
        EXPECT_EQ(frame->offset, e.offset) << e.name;
        EXPECT_EQ(frame->sourceSize, e.sourceSize) << e.name;
        EXPECT_EQ(frame->getUprightSize(), e.upright) << e.name;
    }

    const char* skipped[] = {"bad-outside.png", "bad-offset.png", "bad-text.png",
                             "bad-disagree.png", "bad-rotated.png", "bad-type.png"};
    const std::vector<std::string> errors = errorLines(log);
    // With the count equal to the list's and a line found for each distinct name, no other error
    // can have been logged.
    ASSERT_EQ(errors.size(), std::size(skipped)) << joinedLines(log);
    for (const char* name : skipped) {
        std::string needle = "Sprite sheet \"" + path + "\": frame \"" + name + "\" skipped: ";
        // Finding the needle at position 0 makes it a prefix; the reason after it is left free.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& line) { return line.find(needle) == 0; }))
            << name << "\n"
            << joinedLines(log);
    }
}

TEST(SpriteSheet, UnusableMetadataOrNoGoodFrameFails) {
    const ValueMap good{{"format", Value(2)}, {"size", Value("{64,64}")}, {"textureFileName", Value("t.png")}};
    // Works on a copy, so each case differs from the good metadata in one key only.
    auto without = [&](const char* key) {
        ValueMap metadata = good;
        metadata.erase(key);
        return metadata;
    };
    auto with = [&](const char* key, Value value) {
        ValueMap metadata = good;
        metadata[key] = std::move(value);
        return metadata;
    };
    const struct {
        const char* what;
        ValueMap sheet;
    } cases[] = {
        {"no metadata", ValueMap{{"frames", Value(ValueMap{})}}},
        {"format 3", sheetWithMetadata(with("format", Value(3)))},
        {"no format", sheetWithMetadata(without("format"))},
        {"no texture", sheetWithMetadata(without("textureFileName"))},
        {"bad size", sheetWithMetadata(with("size", Value("{64}")))},
        {"no frames", ValueMap{{"metadata", Value(good)}}},
        {"only bad frames", ValueMap{{"metadata", Value(good)},
                                     {"frames", Value(ValueMap{{"x", Value("{{0,0},{8,8}}")}})}}},
    };
    for (const auto& c : cases) {
        ReadResult<SpriteSheetData> sheet = SpriteSheetData::parse(c.sheet, "sheets/s.plist");
        EXPECT_FALSE(sheet) << c.what;
        // A reverse search limited to position 0 tests just the prefix.
        EXPECT_EQ(sheet.getError().rfind("Sprite sheet \"sheets/s.plist\": ", 0), 0u) << c.what;
    }

    // The unspoiled metadata must parse, which ties each failure above to its one change. The
    // texture name is resolved beside the sheet, and a frame without a source size takes its
    // rect's 8 by 8.
    ReadResult<SpriteSheetData> sheet = SpriteSheetData::parse(sheetWithMetadata(good), "sheets/s.plist");
    ASSERT_TRUE(sheet) << sheet.getError();
    EXPECT_EQ(sheet->textureFile, "sheets/t.png");
    EXPECT_EQ(sheet->frames[0].sourceSize, Size(8, 8));
}
