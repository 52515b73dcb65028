/*
 * Gives the skeleton pointers declared in the header their single definition, so that all screens
 * share the same data. They start null and nothing here fills or frees them, so code reading them
 * must run after the start-up load.
 */
#include "shell/ResourceManager.h"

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
