/*
 * Checks how ResourceManager fills the shared skeleton globals and preloads the sounds, using
 * small files written for each test. SetUp writes one JSON and atlas pair per stem and one file
 * per sound, the tests call LoadResources on them, and TearDown releases what the globals hold.
 * The tables of stems and sounds carry the expected order, so results are matched by position: a
 * stem with its global, a sound with its recorded preload call. One test covers a full load, the
 * other a load with two broken pairs.
 */
#include <string>
#include <vector>

#include "support/ItemTestSupport.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "support/LogCapture.h"

namespace {

// Entry i belongs to kAllSharedSkeletons[i], so the two lists must keep the same order and length.
const char* const kStems[] = {
    "spines/DinhTaoDoc",    "spines/EffectNo",    "spines/EffectFire",    "spines/MainMenu",
    "spines/item/CaRot",    "spines/item/MangCut", "spines/item/Chuoi",   "spines/item/DauTay",
    "spines/item/CaChua",   "spines/item/DuaHau", "spines/item/QuaDuaXanh", "spines/item/QuaCam",
    "spines/item/DaoTien",  "spines/item/TaoDoc", "spines/item/ConDao",   "spines/item/DongHoCat",
    "spines/item/Bom",      "spines/DongBang",    "spines/EffectNoBang",
};

// In the order LoadResources preloads them: the first twelve as music, the last two as effects.
const char* const kSounds[] = {
    "sounds/buttontouch.mp3", "sounds/validlevelselect.mp3", "sounds/backscreen.mp3",
    "sounds/connectItems.mp3", "sounds/Bomb.mp3", "sounds/fire.mp3", "sounds/CannotCut.mp3", "sounds/ticktak.mp3",
    "sounds/timeoverbyGlassHour.mp3", "sounds/background.ogg", "sounds/gameover.mp3", "sounds/winning.mp3",
    "sounds/effect2.ogg", "sounds/newTarget.ogg",
};

// Every stem's pair of files, each skeleton telling its stem by its one
// animation; the globals are null again afterwards.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TinySharedSkeletons::clear();
        SkeletonDataCache::getInstance().clear();
        for (const char* stem : kStems) {
            // The part after the last slash names the animation, so spines/item/Bom yields Bom.
            std::string name = std::string(stem).substr(std::string(stem).find_last_of('/') + 1);
            content.write(std::string(stem) + ".json",
                          R"({"bones":[{"name":"root"}],"animations":{")" + name + R"(":{"duration":1}}})");
            content.write(std::string(stem) + ".atlas", kTinyAtlas);
        }
        for (const char* sound : kSounds) content.write(sound);
    }
    void TearDown() override {
        for (SkeletonData** global : kAllSharedSkeletons) {
            // A loaded global owns a reference, which is given back before the pointer is cleared.
            if (*global) (*global)->release();
            *global = nullptr;
        }
        // Loading hands its data to the pool, which only a frame would drain.
        AutoreleasePool::getInstance().drain();
    }

    TemporaryContent content;
    RecordedAudio audio;
};

TEST_F(ResourceManagerTest, LoadsEverySharedSkeletonIntoItsGlobalAndPreloadsTheSounds) {
    ResourceManager::LoadResources();
    // With the pool emptied, only references that were really kept still hold the data checked
    // below.
    AutoreleasePool::getInstance().drain();
    for (std::size_t i = 0; i < std::size(kStems); ++i) {
        SkeletonData* data = *kAllSharedSkeletons[i];
        ASSERT_NE(data, nullptr) << kStems[i];
        std::string stem = kStems[i];
        EXPECT_NE(data->findAnimation(stem.substr(stem.find_last_of('/') + 1)), nullptr) << kStems[i];
        EXPECT_EQ(SkeletonDataCache::getInstance().get(stem + ".json", stem + ".atlas", 0), data)
            << "nodes made from the same files share this reading: " << kStems[i];
    }
    std::vector<std::string> preloaded;
    for (const AudioCall& call : audio.backend->calls()) {
        if (call.kind == AudioCall::Kind::PreloadMusic) preloaded.push_back("music " + call.path);
        if (call.kind == AudioCall::Kind::PreloadEffect) preloaded.push_back("effect " + call.path);
    }
    ASSERT_EQ(preloaded.size(), std::size(kSounds));
    for (std::size_t i = 0; i < std::size(kSounds); ++i) {
        std::string expected = std::string(i < 12 ? "music " : "effect ") + content.directory.file(kSounds[i]);
        EXPECT_EQ(preloaded[i], expected);
    }
}

TEST_F(ResourceManagerTest, AMissingFileLeavesOnlyItsGlobalNull) {
    // The two faults differ: Bom has no atlas, while EffectFire has both files but unreadable
    // JSON. EffectFire comes first in the list, so its assertion is the first one logged.
    std::filesystem::remove(content.directory.file("spines/item/Bom.atlas"));
    content.write("spines/EffectFire.json", "{ not json");
    LogCapture log;
    ResourceManager::LoadResources();
    EXPECT_TRUE(log.has("Assert failed: Error reading atlas file."));
    EXPECT_EQ(g_pBombData, nullptr);
    EXPECT_EQ(g_pBombFireData, nullptr);
    std::vector<std::string> assertions = log.assertions();
    ASSERT_EQ(assertions.size(), 2u);
    EXPECT_NE(assertions[0].find("EffectFire"), std::string::npos) << "the reader's own words: " << assertions[0];
    EXPECT_EQ(assertions[1], "Error reading atlas file.");
    int loaded = 0;
    for (SkeletonData** global : kAllSharedSkeletons) loaded += *global != nullptr;
    // Nineteen stems less the two that failed.
    EXPECT_EQ(loaded, 17);
    EXPECT_EQ(ResourceManager::getSkeletonData("spines/item/Bom.json", "spines/item/Bom.atlas", 0), nullptr);
}

}  // namespace
