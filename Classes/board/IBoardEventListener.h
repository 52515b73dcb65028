#pragma once

#include "engine/base/Geometry.h"

class Bomb;
class Fruit;
class Hourglass;

// What the board tells the play screen. Every operation does nothing unless
// overridden; some are never raised by the board but kept for the screens
// that implement them.
class IBoardEventListener {
public:
    virtual void onPeachConflictCrabApple(Fruit* /*peach*/, Fruit* /*crabApple*/) {}
    virtual void onPeachConflictHourglass(Fruit* /*peach*/, Hourglass* /*hourglass*/) {}
    virtual void onPeachExploded(Fruit* /*peach*/) {}
    virtual void onCrabAppleExploded(Fruit* /*crabApple*/) {}
    virtual void onFruitCutted(Fruit* /*item*/) {}
    virtual void onPeachCutted(Fruit* /*peach*/) {}
    virtual void onCrabAppleCutted(Fruit* /*crabApple*/) {}
    virtual void onBombCutted(Bomb* /*bomb*/) {}
    virtual void onBombDidExplosion() {}
    virtual void onHourglassExpired(Hourglass* /*hourglass*/) {}
    virtual void onItemsReleased() {}
    virtual void onItemsWillCutted() {}
    virtual void onKnifeReleased() {}
    virtual void onKnifeDidCut() {}
    virtual void onBombReleased() {}
    virtual void onBombWillExplode() {}
    virtual void onItemsDidFall() {}
    virtual void onItemIsCutted(const Point& /*position*/, int /*points*/, int /*bonus*/) {}
    virtual void onBoardWillShuffle() {}
    virtual void onBoardDidShuffle() {}
    virtual void onNoLink() {}
};
