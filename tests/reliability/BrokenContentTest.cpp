#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "levelplay/WinGameLayer.h"
#include "resources/ResourceManager.h"
#include "shell/AppDelegate.h"
#include "support/PlaythroughFixture.h"
#include "tutorials/HandTutorial.h"

namespace {

namespace fs = std::filesystem;

// What is done to a file of the copied content.
enum class Damage { Removed, Truncated };

struct Broken {
    const char* name;
    Damage damage;
};

// One of each kind the game loads, all of them met on the way from the logo
// to the second level: a sprite sheet's picture, the skeletons of a fruit
// on level 1's board and of the mascot, both fonts, the title's music and
// the sound of choosing a level.
const Broken kBroken[] = {
    {"background.png", Damage::Truncated},
    {"spines/item/CaChua.json", Damage::Truncated},
    {"spines/ConTho.json", Damage::Removed},
    {"fonts/Marker Felt.ttf", Damage::Removed},
    {"fonts/Abduction.ttf", Damage::Truncated},
    {"sounds/background.ogg", Damage::Truncated},
    {"sounds/validlevelselect.mp3", Damage::Removed},
};

// The game started on a copy of its content with some files missing or cut
// short, so that nothing of them can be read, with a real mixer behind the
// sounds (on SDL's silent device) so that an unreadable sound shows. Reports
// are made once a run, so the test wants a process of its own, as CTest
// gives every test.
class BrokenContentTest : public PlaythroughTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlaythroughTest::SetUp();
        const std::string resources = std::string(PELLORY_SOURCE_DIR) + "/Resources";
        fs::copy(resources, content.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const Broken& broken : kBroken) {
            const fs::path file = fs::path(content.path) / broken.name;
            ASSERT_TRUE(fs::exists(file)) << broken.name;
            if (broken.damage == Damage::Removed)
                fs::remove(file);
            else
                fs::resize_file(file, 16);
        }
        savedRoots = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({content.path});
        forgetLoadedContent();
        AudioEngine::getInstance().setBackend(createSdlAudioBackend());
    }

    void TearDown() override {
        AudioEngine::getInstance().setBackend(nullptr);
        director().reset();
        FileUtils::getInstance().setSearchRoots(savedRoots);
        forgetLoadedContent();
        // The tests after this one find the content whole, as the fixture left it.
        ResourceManager::LoadResources();
        AppDelegate::loadSpriteSheets();
        AutoreleasePool::getInstance().drain();
        PlaythroughTest::TearDown();
    }

    // Nothing read before stands in for what is now broken.
    static void forgetLoadedContent() {
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        SkeletonDataCache::getInstance().clear();
        FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
    }

    std::size_t errorLines() const { return log.errorCount(""); }

    TemporaryDirectory content;
    std::vector<std::string> savedRoots;
};

TEST_F(BrokenContentTest, EachBrokenFileIsLoggedOnceAndTheGameGoesOn) {
    launch();
    ASSERT_NE(reachTheMap(), nullptr);
    auto* first = dynamic_cast<HandTutorial*>(openLevel(1));
    ASSERT_NE(first, nullptr);
    playHandTutorial(first);
    // Short links, which keep the level short of its stars.
    ASSERT_TRUE(playLink(first, true));

    // Everything of level 1 has been met by now: play goes on, the board
    // refilling with the fruit whose skeleton is broken, without another word.
    const std::size_t quietFrom = errorLines();
    for (int link = 0; link < 4; ++link) EXPECT_TRUE(playLink(first, true));
    seconds(3);
    EXPECT_EQ(errorLines(), quietFrom) << "said again and again: " << log.lines.back().second;

    // Through the win panel and on into the next level, its panels made afresh.
    ASSERT_TRUE(winWithThreeStars(first));
    tapButton(winPanel(first), WinGameLayer::kNextAction);
    MainGameScene* second = waitFor<MainGameScene>();
    ASSERT_NE(second, nullptr);
    pressPlay(second);
    EXPECT_TRUE(playLink(second));
    EXPECT_GT(second->getScore(), 0);

    for (const Broken& broken : kBroken) {
        const std::string name = fs::path(broken.name).filename().string();
        SCOPED_TRACE(name);
        std::map<std::string, int> said;
        for (const auto& line : log.lines)
            if (line.first == LogChannel::SystemError && line.second.find(name) != std::string::npos) ++said[line.second];
        EXPECT_FALSE(said.empty()) << "never reported";
        for (const auto& entry : said) EXPECT_EQ(entry.second, 1) << entry.first;
    }
}

}  // namespace
