/*
 * Checks the list of files still on their way and how the texture cache stands in for a picture on
 * it. The fixture makes a temporary folder the search root and points the shared singletons at its
 * own decoder and counting backend, then puts them back. The main path is to load a list, ask the
 * cache for a texture whose file is not there, write the file, take the arrived names and hand
 * them to the cache, which fills the same texture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/io/ContentToCome.h"
#include "engine/io/FileUtils.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlMediaServices.h"
#include "engine/sdl/SdlPngWriter.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

namespace {
// Content whose later files are written into the folder as the test goes,
// as a page writes its later downloads.
class ContentToComeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({dir_.path});
        ImageDecoder::setInstance(createPictureDecoder());
        TextureCache::getInstance().setRenderBackend(&backend_);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before a test loads a list that names it.
        std::ofstream(dir_.file("here.txt")) << "present";
    }
    // The singletons outlive the fixture while the backend is its member, so the textures go while
    // that backend is still set, and the pointer is cleared before the member is destroyed.
    void TearDown() override {
        ContentToCome::getInstance().clear();
        TextureCache::getInstance().removeAllTextures();
        TextureCache::getInstance().setRenderBackend(nullptr);
        ImageDecoder::setInstance(nullptr);
        FileUtils::getInstance().setSearchRoots(savedRoots_);
        AutoreleasePool::getInstance().drain();
    }

    void writePicture(const std::string& name, int width, int height) {
        Image image;
        image.width = width;
        image.height = height;
        // Four bytes a pixel, so a 6 x 4 picture takes 96.
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), 200);
        ASSERT_TRUE(saveImageAsPng(image, dir_.file(name)));
    }

    // How many of the frame's submissions drew a picture that has not come.
    std::size_t waitingInFrame(Texture* texture) {
        // The zeroed quad is enough, since the count depends on the texture's state and not on
        // what would be visible. The statistics belong to the last frame, so render has to come
        // before they are read.
        TexturedQuad quad{};
        renderer_.addQuads(texture, BlendMode::Normal, &quad, 1, 0);
        renderer_.render(backend_, FrameInfo{}, Color4B{});
        return renderer_.getLastFrameStats().waitingPictures;
    }

    TemporaryDirectory dir_;
    CountingRenderBackend backend_;
    Renderer renderer_;
    std::vector<std::string> savedRoots_;
};
}  // namespace

TEST_F(ContentToComeTest, ListReadsNamesAndPictureSizesAndLeavesOutWhatIsThere) {
    ContentToCome& list = ContentToCome::getInstance();
    std::string error;
    // Tabs part the fields, which is why a name may hold a space, and the empty line in the middle
    // is passed over.
    ASSERT_TRUE(list.load("map.png\t512\t256\nsounds/tune.ogg\n\nhere.txt\nfonts/With Space.png\t4\t2\n", error)) << error;
    int width = 0, height = 0;
    EXPECT_TRUE(list.pictureSize("map.png", width, height));
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256);
    EXPECT_TRUE(list.pictureSize("fonts/With Space.png", width, height));
    EXPECT_TRUE(list.isComing("sounds/tune.ogg"));
    EXPECT_FALSE(list.pictureSize("sounds/tune.ogg", width, height)) << "a sound has no size";
    EXPECT_FALSE(list.isComing("here.txt")) << "a file already present is not waited for";
}

TEST_F(ContentToComeTest, ListRefusesALineOfAnotherFormNamingIt) {
    for (const char* line : {"map.png\t512", "map.png\t0\t4", "map.png\t-3\t4", "map.png\twide\t4", "map.png\t4\t4x",
                             "map.png\t4\t4\t4", "map.png\t99999999999\t4"}) {
        std::string error;
        EXPECT_FALSE(ContentToCome::getInstance().load(std::string("first.png\t1\t1\n") + line, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST_F(ContentToComeTest, APictureStillToComeWaitsWithItsSizeAndIsFilledWhenItComes) {
    std::string error;
    ASSERT_TRUE(ContentToCome::getInstance().load("late.png\t6\t4\nbroken.png\t2\t2\n", error)) << error;
    LogCapture log;
    TextureCache& cache = TextureCache::getInstance();
    Texture* late = cache.addImage("late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->isWaiting());
    EXPECT_EQ(late->getContentSize(), Size(6, 4));
    EXPECT_EQ(waitingInFrame(late), 1u);
    EXPECT_TRUE(log.lines.empty()) << "a picture on its way is not reported missing";

    writePicture("late.png", 6, 4);
    std::ofstream(dir_.file("broken.png")) << "not a picture";
    // This file is already on disk when its texture is asked for, but its arrival has not been
    // taken yet.
    Texture* broken = cache.addImage("broken.png");
    std::vector<std::string> arrived = ContentToCome::getInstance().takeArrived();
    EXPECT_EQ(arrived, (std::vector<std::string>{"broken.png", "late.png"}));
    // Taking the names does not fill the textures by itself; the caller passes them on to the
    // cache.
    for (const std::string& name : arrived) cache.pictureArrived(name);

    EXPECT_EQ(cache.addImage("late.png"), late) << "the same texture, so what holds it draws it now";
    EXPECT_FALSE(late->isWaiting());
    EXPECT_NE(late->getHandle(), 0u);
    EXPECT_EQ(waitingInFrame(late), 0u);
    // A damaged arrival draws as nothing, said once, and holds nothing back.
    EXPECT_FALSE(broken->isWaiting());
    EXPECT_EQ(broken->getHandle(), 0u);
    // The capture has run since before the first request, so this one line covers both pictures,
    // and the good one added nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].second.find("broken.png"), std::string::npos);
    EXPECT_TRUE(ContentToCome::getInstance().empty());
}
