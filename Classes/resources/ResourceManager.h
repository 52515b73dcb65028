#pragma once

class SkeletonData;

// Loads, once at start-up, the skeleton data that many nodes share and
// preloads the sounds. It has no instance and no state besides the globals.
class ResourceManager {
public:
    ResourceManager() = delete;

    // Fills the globals below in their order; a set that fails to load is
    // logged and stays null, the others load all the same.
    static void LoadResources();
    // One data set, autoreleased, holding its atlas; null (logged) when
    // either file is missing, bad or not named. A scale of 0 is the natural size.
    static SkeletonData* getSkeletonData(const char* jsonFile, const char* atlasFile, float scale);
};

// Skeleton data shared by every node built from it; null until the resources
// are loaded at start-up, then kept until the app ends.
extern SkeletonData* g_pCrabAppleSmokeData;
extern SkeletonData* g_pBombExplosionData;
extern SkeletonData* g_pBombFireData;
extern SkeletonData* g_pGameNameData;
extern SkeletonData* g_pCarrotData;
extern SkeletonData* g_pMangosteenData;
extern SkeletonData* g_pBananaData;
extern SkeletonData* g_pStrawberryData;
extern SkeletonData* g_pTomatoData;
extern SkeletonData* g_pWatermelonData;
extern SkeletonData* g_pCocoData;
extern SkeletonData* g_pOrangeData;
extern SkeletonData* g_pPeachData;
extern SkeletonData* g_pCrabAppleData;
extern SkeletonData* g_pKnifeData;
extern SkeletonData* g_pHourglassData;
extern SkeletonData* g_pBombData;
extern SkeletonData* g_pFrozenData;
extern SkeletonData* g_pFrozenBreakData;
