#pragma once

class SkeletonData;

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
