/*
 * Fills the global skeleton pointers from a table and asks the audio engine to preload the sounds.
 * LoadResources walks the table, gets each set through getSkeletonData and keeps a reference to it
 * in the matching global. A set that fails leaves its global null and the loop goes on, so users
 * of these globals have to check for null.
 */
#include "resources/ResourceManager.h"

#include <string>

#include "common/GameAssert.h"
#include "engine/audio/AudioEngine.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"

SkeletonData* g_pCrabAppleSmokeData = nullptr;
SkeletonData* g_pBombExplosionData = nullptr;
SkeletonData* g_pBombFireData = nullptr;
SkeletonData* g_pGameNameData = nullptr;
SkeletonData* g_pCarrotData = nullptr;
SkeletonData* g_pMangosteenData = nullptr;
SkeletonData* g_pBananaData = nullptr;
SkeletonData* g_pStrawberryData = nullptr;
SkeletonData* g_pTomatoData = nullptr;
SkeletonData* g_pWatermelonData = nullptr;
SkeletonData* g_pCocoData = nullptr;
SkeletonData* g_pOrangeData = nullptr;
SkeletonData* g_pPeachData = nullptr;
SkeletonData* g_pCrabAppleData = nullptr;
SkeletonData* g_pKnifeData = nullptr;
SkeletonData* g_pHourglassData = nullptr;
SkeletonData* g_pBombData = nullptr;
SkeletonData* g_pFrozenData = nullptr;
SkeletonData* g_pFrozenBreakData = nullptr;

namespace {
// Holds the address of the global, not its value, so the loop can both release the old set and
// store the new one.
struct SharedSkeleton {
    SkeletonData** global;
    const char* stem;
};

// Each stem names a pair of files, the same path with .json and with .atlas. A new shared set
// needs its global, its extern declaration and a row here.
const SharedSkeleton kSharedSkeletons[] = {
    {&g_pCrabAppleSmokeData, "spines/DinhTaoDoc"},
    {&g_pBombExplosionData, "spines/EffectNo"},
    {&g_pBombFireData, "spines/EffectFire"},
    {&g_pGameNameData, "spines/MainMenu"},
    {&g_pCarrotData, "spines/item/CaRot"},
    {&g_pMangosteenData, "spines/item/MangCut"},
    {&g_pBananaData, "spines/item/Chuoi"},
    {&g_pStrawberryData, "spines/item/DauTay"},
    {&g_pTomatoData, "spines/item/CaChua"},
    {&g_pWatermelonData, "spines/item/DuaHau"},
    {&g_pCocoData, "spines/item/QuaDuaXanh"},
    {&g_pOrangeData, "spines/item/QuaCam"},
    {&g_pPeachData, "spines/item/DaoTien"},
    {&g_pCrabAppleData, "spines/item/TaoDoc"},
    {&g_pKnifeData, "spines/item/ConDao"},
    {&g_pHourglassData, "spines/item/DongHoCat"},
    {&g_pBombData, "spines/item/Bom"},
    {&g_pFrozenData, "spines/DongBang"},
    {&g_pFrozenBreakData, "spines/EffectNoBang"},
};

const char* const kMusicPreloads[] = {
    "sounds/buttontouch.mp3", "sounds/validlevelselect.mp3", "sounds/backscreen.mp3", "sounds/connectItems.mp3",
    "sounds/Bomb.mp3",        "sounds/fire.mp3",             "sounds/CannotCut.mp3",  "sounds/ticktak.mp3",
    "sounds/timeoverbyGlassHour.mp3", "sounds/background.ogg", "sounds/gameover.mp3", "sounds/winning.mp3",
};
const char* const kEffectPreloads[] = {"sounds/effect2.ogg", "sounds/newTarget.ogg"};
}  // namespace

void ResourceManager::LoadResources() {
    for (const SharedSkeleton& shared : kSharedSkeletons) {
        std::string stem = shared.stem;
        // The joined names are temporaries that last until this call returns, so their pointers
        // must not be kept.
        SkeletonData* data = getSkeletonData((stem + ".json").c_str(), (stem + ".atlas").c_str(), 0);
        // Kept for the whole run; a second load replaces the first.
        if (data) data->retain();
        // Released only after the new set is retained, because a second load may get the same
        // object back from the cache. If the new load failed, the old set is still let go and the
        // global becomes null.
        if (*shared.global) (*shared.global)->release();
        *shared.global = data;
    }
    AudioEngine& audio = AudioEngine::getInstance();
    // The list a file stands in decides which preload call it gets, so some short sounds go
    // through the music call as well.
    for (const char* file : kMusicPreloads) audio.preloadBackgroundMusic(file);
    for (const char* file : kEffectPreloads) audio.preloadEffect(file);
}

SkeletonData* ResourceManager::getSkeletonData(const char* jsonFile, const char* atlasFile, float scale) {
    // Through the engine's cache, so the items' nodes and these globals share
    // one reading of each file.
    const SkeletonDataCache::Entry* entry =
        atlasFile ? &SkeletonDataCache::getInstance().load(jsonFile ? jsonFile : "", atlasFile, scale) : nullptr;
    // The atlas is judged first: a missing atlas name or a failed atlas is reported as such, even
    // if the skeleton file is bad too.
    if (!entry || entry->atlasFailed) {
        GAME_ASSERT(false, "Error reading atlas file.", GAME_SOURCE("ResourceManager"));
        return nullptr;
    }
    // The game never changes the content scale, so 0 reads at the natural size.
    if (!jsonFile || !entry->data) {
        // The cache's own error text is used when there is one; a missing file name or an empty
        // error gets the general message.
        GAME_ASSERT(false, !jsonFile || entry->error.empty() ? "Error reading skeleton data file." : entry->error.c_str(),
                    GAME_SOURCE("ResourceManager"));
        return nullptr;
    }
    // The cache entry keeps its own hold on the data and none is passed on, so a caller that
    // stores the pointer must retain it, as LoadResources does.
    return entry->data.get();
}
