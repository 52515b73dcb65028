// Every content name the game loads exists and reads cleanly with the
// engine's own readers; the manifest the content tools build from is the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/ItemType.h"
#include "board/Stage.h"
#include "engine/base/EngineObject.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteSheetData.h"
#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/sdl/SdlMediaServices.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/LogCapture.h"

namespace {

// One manifest row, cut down to the columns the tests use: the first three and the fifth. The
// fourth is read but not kept.
struct Entry {
    std::string name, kind, sheet, use;
};

// A file that cannot be opened gives an empty list rather than an error, so SetUp has to check the
// count. Blank lines, lines starting with '#' and rows with fewer than five tab-separated fields
// are skipped without a word.
std::vector<Entry> readManifest() {
    std::ifstream in(std::string(PELLORY_SOURCE_DIR) + "/tools/content/manifest.txt");
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) fields.push_back(f);
        if (fields.size() >= 5) entries.push_back({fields[0], fields[1], fields[2], fields[4]});
    }
    return entries;
}

// Compares only the eight signature bytes and decodes nothing. The size test comes first so that
// std::equal never reads past a short file; a file holding the signature alone also fails.
bool isPng(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return FileUtils::getInstance().getData(name, bytes) && bytes.size() > 8 &&
           std::equal(signature, signature + 8, bytes.begin());
}

// Animation names after the colon of the "where used" column.
std::vector<std::string> animationsNamed(const std::string& use) {
    std::vector<std::string> names;
    auto colon = use.find(':');
    // Without a colon no animation is named, so the skeleton test then checks only that the
    // skeleton loads.
    if (colon == std::string::npos) return names;
    std::stringstream list(use.substr(colon + 1));
    for (std::string n; std::getline(list, n, ',');) {
        // Trims blanks at both ends: "x: Idle, Walk" gives "Idle" and "Walk". An item of blanks
        // only is emptied here; the next line then erases from npos + 1, which wraps to 0, and the
        // empty name is dropped.
        n.erase(0, n.find_first_not_of(' '));
        n.erase(n.find_last_not_of(' ') + 1);
        if (!n.empty()) names.push_back(n);
    }
    return names;
}

// Reads the manifest again before each test, so no test depends on what another did to the
// entries.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = readManifest();
        // The tests loop over the entries, and a loop over nothing would pass. A failed ASSERT in
        // SetUp keeps the test body from running at all.
        ASSERT_GT(entries.size(), 100u) << "manifest not found or empty";
    }
    std::vector<Entry> entries;
};

}  // namespace

// Works in two passes, because a frame's row may stand before the row of its sheet: the first
// collects the frame names of all sheets, the second checks each row by its kind.
TEST_F(ContentTest, EveryNameResolvesAndReads) {
    LogCapture log;
    std::map<std::string, std::set<std::string>> framesBySheet;
    for (const Entry& e : entries) {
        if (e.kind != "sheet") continue;
        ReadResult<SpriteSheetData> read =
            SpriteSheetData::parse(FileUtils::getInstance().getValueMapFromFile(e.name), e.name);
        // Stops the whole test at the first unreadable sheet; going on would report each of its
        // frames as missing too.
        ASSERT_TRUE(read) << read.getError();
        const SpriteSheetData& sheet = read.getValue();
        EXPECT_TRUE(isPng(sheet.textureFile)) << e.name << " -> " << sheet.textureFile;
        // Frame rows name their sheet without the extension, so "a/b.plist" is stored as "a/b".
        std::string stem = e.name.substr(0, e.name.rfind('.'));
        for (const SpriteFrameData& f : sheet.frames) framesBySheet[stem].insert(f.name);
    }
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name + " (" + e.kind + ")");
        if (e.kind == "frame" || e.kind == "frame+file") {
            // An unknown sheet gets an empty set from operator[], so the check fails with its
            // message instead of throwing.
            EXPECT_TRUE(framesBySheet[e.sheet].count(e.name)) << "not a frame of " << e.sheet;
        }
        if (e.kind == "file" || e.kind == "frame+file") {
            EXPECT_TRUE(isPng(e.name));
        }
        // These kinds are only looked up, not opened or decoded.
        if (e.kind == "sound" || e.kind == "music" || e.kind == "font" || e.kind == "bitmap-font") {
            EXPECT_TRUE(FileUtils::getInstance().isFileExist(e.name));
        }
        if (e.kind == "particles") {
            ValueMap settings = FileUtils::getInstance().getValueMapFromFile(e.name);
            EXPECT_TRUE(ParticleEmitterConfig::fromValueMap(settings, e.name));
        }
    }
    // The capture began before the first read, so an error logged by a reader fails the test even
    // if that reader still returned a result. The test for empty lines keeps front() off an empty
    // list.
    EXPECT_EQ(log.errorCount(""), 0u) << (log.lines.empty() ? "" : log.lines.front().second);
}

// A sprite drawn far larger than its sheet size filters the texels just
// outside its frame into its edges: they repeat the frame's own edge, two
// deep, so no neighbour's or gap's colour shows there.
TEST_F(ContentTest, EverySheetFrameIsFramedByItsOwnEdgePixels) {
    constexpr int kEdge = 2;
    for (const Entry& e : entries) {
        if (e.kind != "sheet") continue;
        SCOPED_TRACE(e.name);
        ReadResult<SpriteSheetData> read =
            SpriteSheetData::parse(FileUtils::getInstance().getValueMapFromFile(e.name), e.name);
        ASSERT_TRUE(read) << read.getError();
        const SpriteSheetData& sheet = read.getValue();
        std::vector<std::uint8_t> bytes;
        Image texture;
        ASSERT_TRUE(FileUtils::getInstance().getData(sheet.textureFile, bytes));
        std::string problem;
        ASSERT_TRUE(createPictureDecoder()->decode(bytes, texture, problem)) << sheet.textureFile << ": " << problem;
        // Expects four bytes per pixel and rows without padding. It checks no bounds: the room
        // check below must pass before it is called. Returning an array lets != compare all four
        // channels at once.
        auto texel = [&texture](int x, int y) {
            const std::uint8_t* p = &texture.pixels[(static_cast<std::size_t>(y) * texture.width + x) * 4];
            return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
        };
        for (const SpriteFrameData& f : sheet.frames) {
            const int x0 = static_cast<int>(f.rect.origin.x), y0 = static_cast<int>(f.rect.origin.y);
            // x1 and y1 are the last texels inside the frame: origin 2 and width 10 give x0 = 2
            // and x1 = 11, so the texture must be at least 14 wide.
            const int x1 = x0 + static_cast<int>(f.rect.size.width) - 1, y1 = y0 + static_cast<int>(f.rect.size.height) - 1;
            ASSERT_TRUE(x0 >= kEdge && y0 >= kEdge && x1 + kEdge < texture.width && y1 + kEdge < texture.height)
                << f.name << " has no room for its edge";
            // Mismatches are counted and reported once per frame, not texel by texel.
            int wrong = 0;
            for (int k = 1; k <= kEdge; ++k) {
                for (int x = x0; x <= x1; ++x) wrong += (texel(x, y0 - k) != texel(x, y0)) + (texel(x, y1 + k) != texel(x, y1));
                // Runs past the top and bottom so that the corners are covered too. There the row
                // is clamped, so a corner texel must equal the frame's nearest corner pixel.
                for (int y = y0 - kEdge; y <= y1 + kEdge; ++y) {
                    int row = std::clamp(y, y0, y1);
                    wrong += (texel(x0 - k, y) != texel(x0, row)) + (texel(x1 + k, y) != texel(x1, row));
                }
            }
            EXPECT_EQ(wrong, 0) << f.name;
        }
    }
}

TEST_F(ContentTest, EverySkeletonHasTheAnimationsItsCallersPlay) {
    const std::vector<std::string> itemAnimations{"Normal", "Touch", "NhunNhun", "BiCat"};
    for (const Entry& e : entries) {
        if (e.kind != "skeleton") continue;
        SCOPED_TRACE(e.name);
        RefPtr<SkeletonData> data(SkeletonData::createFromFiles(e.name + ".json", e.name + ".atlas"));
        ASSERT_TRUE(data);
        // rfind with position 0 matches only at the start, so this is a prefix test. Items share
        // one fixed list of animations; other skeletons are checked against their own manifest
        // row.
        bool isItem = e.name.rfind("spines/item/", 0) == 0;
        for (const std::string& animation : isItem ? itemAnimations : animationsNamed(e.use))
            EXPECT_NE(data->findAnimation(animation), nullptr) << animation;
    }
    // No engine loop runs in this fixture, so objects left in the autorelease pool are let go by
    // hand.
    AutoreleasePool::getInstance().drain();
}

TEST_F(ContentTest, EveryStageLoadsWithRisingTargetsAndEnoughFruit) {
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A new stage for each level, so a value missing from one file cannot be covered by the
        // level before.
        Stage stage;
        std::string path = "stages/stage" + std::to_string(level) + ".plist";
        ASSERT_TRUE(Stage::loadStage(stage, path.c_str()));
        // With the two strict comparisons below this makes all three targets positive and
        // different.
        EXPECT_GT(stage.getTarget(), 0);
        EXPECT_LT(stage.getTarget(), stage.getTarget2());
        EXPECT_LT(stage.getTarget2(), stage.getTarget3());
        // A level is limited by time or by moves: with a time below 1 it must have an action
        // count.
        bool timed = stage.getTime() >= 1;
        EXPECT_TRUE(timed || stage.getActionCount() > 0);
        int fruitKinds = 0;
        // hasItem adds 0 or 1 for each of the ids 0 to 7, so the sum is the number of different
        // kinds.
        for (int id = 0; id < 8; ++id) fruitKinds += stage.hasItem(id);
        EXPECT_GE(fruitKinds, 3);
        if (!timed) {
            EXPECT_FALSE(stage.hasItem(ItemType::HOURGLASS.getID())) << "hourglass on a move level";
        }
        for (int cell = 0; cell < 49; ++cell) {
            EXPECT_GE(stage.getFrozenStatus(cell), 0);
            EXPECT_LE(stage.getFrozenStatus(cell), 3);
        }
    }
}
