/*
 * Checks two kinds symmetrically: swapping the arguments gives the same answer, so either
 * neighbour may be asked first.
 */
#include "board/PlacementRule.h"

#include "board/ItemType.h"

bool mayStandBeside(const ItemType& kind, const ItemType& neighbour) {
    if (kind.isPeach() && (neighbour.isCrabApple() || neighbour.isHourglass())) return false;
    if ((kind.isCrabApple() || kind.isHourglass()) && neighbour.isPeach()) return false;
    return true;
}
