/*
 * Compares loading several sprite sheets in one call with loading them one after another. The
 * fixture writes the sheets into a temporary folder that serves as the search root. The test loads
 * the batch, notes the resulting frames and log lines, empties the caches, loads the sheets singly
 * and expects the same frames and messages. The caches are shared singletons, so they have to be
 * emptied between the two loads, or the second would find the first one's frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlMediaServices.h"
#include "engine/sdl/SdlPngWriter.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

namespace {
// Three sheets, the second naming a frame the first has too, the third with
// its picture missing, and a fourth unreadable.
class SpriteSheetBatch : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({dir_.path});
        ImageDecoder::setInstance(createPictureDecoder());
        writeSheet("a", 16, 8, {{"shared.png", "{{0,0},{8,8}}"}, {"onlyA.png", "{{8,0},{8,8}}"}});
        writeSheet("b", 32, 32, {{"shared.png", "{{4,4},{20,20}}"}});
        writeSheet("c", 8, 8, {{"onlyC.png", "{{0,0},{8,8}}"}}, false);
        std::ofstream(dir_.file("d.plist")) << "not a property list";
        // Starts the test with empty caches, whatever ran before it in the same process.
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        ImageDecoder::setInstance(nullptr);
        FileUtils::getInstance().setSearchRoots(savedRoots_);
    }

    static void clearCaches() {
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::getInstance().drain();
    }

    // Writes a property list of format 2 and, unless told otherwise, a picture of the stated size
    // beside it. The list's stream closes on return, so a sheet must not be loaded before this has
    // finished.
    void writeSheet(const std::string& name, int width, int height,
                    const std::vector<std::pair<std::string, std::string>>& frames, bool withPicture = true) {
        std::ofstream plist(dir_.file(name + ".plist"));
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
        for (const auto& [frame, rect] : frames)
            plist << "<key>" << frame << "</key><dict><key>frame</key><string>" << rect << "</string></dict>";
        plist << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              << "<key>textureFileName</key><string>" << name << ".png</string><key>size</key><string>{" << width
              << "," << height << "}</string></dict></dict></plist>\n";
        // Leaves a readable list that names a picture which does not exist, the case of sheet c.
        if (!withPicture) return;
        Image image;
        image.width = width;
        image.height = height;
        // Fills the picture with the code of the sheet's first letter, 97 for a, so the sheets
        // differ in content as well as size.
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), static_cast<std::uint8_t>(name[0]));
        ASSERT_TRUE(saveImageAsPng(image, dir_.file(name + ".png")));
    }

    // Frame name -> its texture's name and its rectangle.
    static std::map<std::string, std::string> framesInCache() {
        std::map<std::string, std::string> frames;
        for (const char* name : {"shared.png", "onlyA.png", "onlyC.png"}) {
            // A frame that is absent gets no entry, so two loads are equal just when the same
            // frames are missing from both.
            if (!SpriteFrameCache::getInstance().hasSpriteFrame(name)) continue;
            SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
            const Rect& r = frame->getRect();
            // After sheet b, shared.png reads "b.png 4.000000,20.000000"; from sheet a it would be
            // "a.png 0.000000,8.000000". The text therefore shows which sheet supplied the frame.
            frames[name] = frame->getTexture()->getName() + " " + std::to_string(r.origin.x) + "," +
                           std::to_string(r.size.width);
        }
        return frames;
    }

    TemporaryDirectory dir_;
    std::vector<std::string> savedRoots_;
};
}  // namespace

TEST_F(SpriteSheetBatch, LoadsAsOneCallPerSheetWouldInTheSameOrder) {
    const std::vector<std::string> sheets = {"a.plist", "b.plist", "c.plist", "d.plist"};
    LogCapture batchLog;
    // Two bad sheets make the result false, yet the good ones are still loaded, as the checks
    // below show.
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sheets));
    std::map<std::string, std::string> batch = framesInCache();
    // Copied before the second capture begins, so the comparison at the end uses the batch's
    // messages alone.
    std::vector<std::pair<LogChannel, std::string>> batchLines = batchLog.lines;

    clearCaches();
    LogCapture oneByOneLog;
    for (const std::string& sheet : sheets) SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    EXPECT_EQ(batch, framesInCache());

    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // text begins with b.png.
    EXPECT_EQ(batch.at("shared.png").rfind("b.png ", 0), 0u) << "the later sheet's frame wins";
    EXPECT_EQ(batch.count("onlyA.png"), 1u);
    EXPECT_EQ(batch.count("onlyC.png"), 0u);
    EXPECT_EQ(batchLog.count("Sprite sheet \"c.plist\": its picture"), 1u);
    EXPECT_EQ(batchLog.count("Sprite sheet \"d.plist\" could not be loaded"), 1u);
    // Multisets ignore the order of the messages but still count repeats, so a message given twice
    // in one run and once in the other fails.
    std::multiset<std::string> batchTexts, oneByOneTexts;
    for (const auto& line : batchLines) batchTexts.insert(line.second);
    for (const auto& line : oneByOneLog.lines) oneByOneTexts.insert(line.second);
    EXPECT_EQ(batchTexts, oneByOneTexts) << "the same messages";
}
