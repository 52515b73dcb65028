/*
 * Sizes a new layer once, to the director's window size in init(), and keeps its centred anchor
 * from shifting it.
 */
#include "engine/scene/Layer.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Director.h"

Layer* Layer::create() {
    return createAutoreleased<Layer>([](Layer& layer) { return layer.init(); });
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}
