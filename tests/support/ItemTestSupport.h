#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/Bomb.h"
#include "board/Fruit.h"
#include "board/Hourglass.h"
#include "board/Knife.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "resources/ResourceManager.h"
#include "support/EngineFixture.h"
#include "support/RecordedAudio.h"
#include "support/TemporaryDirectory.h"

// One bone and every animation the items and their effects play, each a
// plain stretch of time: loops last 1 s, one-shots a quarter to half of one.
inline const char* const kTinySkeleton = R"({
  "bones": [ { "name": "root" } ],
  "animations": {
    "Normal": { "duration": 1 },
    "Touch": { "duration": 0.25 },
    "NhunNhun": { "duration": 0.25 },
    "BiCat": { "duration": 0.3 },
    "BangA": { "duration": 1 },
    "BangB": { "duration": 1 },
    "BangC": { "duration": 1 },
    "NoBang": { "duration": 0.5 }
  }
})";
inline const char* const kTinyAtlas = "page tiny.png 4 4\n";

inline SkeletonData** const kAllSharedSkeletons[] = {
    &g_pCrabAppleSmokeData, &g_pBombExplosionData, &g_pBombFireData, &g_pGameNameData, &g_pCarrotData,
    &g_pMangosteenData,     &g_pBananaData,        &g_pStrawberryData, &g_pTomatoData, &g_pWatermelonData,
    &g_pCocoData,           &g_pOrangeData,        &g_pPeachData,     &g_pCrabAppleData, &g_pKnifeData,
    &g_pHourglassData,      &g_pBombData,          &g_pFrozenData,    &g_pFrozenBreakData,
};

// Every shared skeleton global points at the tiny skeleton while alive.
struct TinySharedSkeletons {
    RefPtr<SkeletonData> data{SkeletonData::createFromText(kTinySkeleton, kTinyAtlas)};
    TinySharedSkeletons() {
        for (SkeletonData** global : kAllSharedSkeletons) *global = data.get();
    }
    ~TinySharedSkeletons() { clear(); }

    // As before the resources are loaded.
    static void clear() {
        for (SkeletonData** global : kAllSharedSkeletons) *global = nullptr;
    }
};

// Content files written to a fresh folder that is the only search root while alive.
struct TemporaryContent {
    TemporaryDirectory directory;
    std::vector<std::string> savedRoots = FileUtils::getInstance().getSearchRoots();
    TemporaryContent() { FileUtils::getInstance().setSearchRoots({directory.path}); }
    ~TemporaryContent() { FileUtils::getInstance().setSearchRoots(savedRoots); }

    void write(const std::string& name, const std::string& contents = "") const {
        std::filesystem::path path = directory.file(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }
};

// A running scene, the tiny skeleton behind every kind, and empty item
// pools before and after each test.
class ItemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clearPools();
    }
    void TearDown() override {
        clearPools();
        EngineFixture::TearDown();
    }

    static void clearPools() {
        Fruit::clearPool();
        Knife::clearPool();
        Bomb::clearPool();
        Hourglass::clearPool();
    }

    // Puts an item on the scene, as the board puts it on itself.
    template <typename T>
    T* place(T* item) {
        scene()->addChild(item);
        return item;
    }

    static std::string animationOn(const SkeletonAnimation* node, int track = 0) {
        const TrackEntry* entry = node ? node->getCurrent(track) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }

    TinySharedSkeletons skeletons;
};
