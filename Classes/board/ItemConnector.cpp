/*
 * Builds a node that joins two positions: it stands at the first, and the eight-way direction to
 * the second picks both the animation and the turn of its single skeleton child.
 */
#include "board/ItemConnector.h"

#include "board/Direction.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/skeleton/SkeletonAnimation.h"

ItemConnector* ItemConnector::createItemConnector(const Point& from, const Point& to) {
    return createAutoreleased<ItemConnector>([&](ItemConnector& connector) { return connector.init(from, to); });
}

bool ItemConnector::init(const Point& from, const Point& to) {
    if (!SceneNode::init()) return false;
    setPosition(from);
    // Without its pictures the segment is still a valid, invisible node.
    SkeletonAnimation* picture =
        SkeletonAnimation::createWithFiles("spines/DuongLinkSang.json", "spines/DuongLinkSang.atlas");
    if (!picture) return true;
    const Direction* direction = Direction::getDirection8(to - from);
    bool diagonal = direction->getID() % 2 == 1;
    picture->setAnimation(0, diagonal ? "DuongLinkDai" : "DuongLinkNgan", true);
    // Each id step is worth 45 degrees: id 1 gives 315 with the diagonal animation, id 2 gives 270
    // with the other.
    picture->setRotation(360.0f - 45.0f * direction->getID());
    addChild(picture);
    return true;
}
