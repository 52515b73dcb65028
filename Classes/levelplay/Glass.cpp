/*
 * Stops touches from reaching whatever lies beneath one rectangle: init registers a swallowing
 * listener, and onTouchBegan decides which touches it claims.
 */
#include "levelplay/Glass.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

Glass* Glass::create() {
    return createAutoreleased<Glass>([](Glass& glass) { return glass.init(); });
}

bool Glass::init() {
    if (!SceneNode::init()) return false;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent* event) { return onTouchBegan(touch, event); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Glass::onTouchBegan(Touch* touch, InputEvent*) {
    // A hidden ancestor also lets touches through. The right and top edges are exclusive: a pane
    // 100 wide claims local x from 0 up to, but not including, 100.
    if (!isVisibleInHierarchy()) return false;
    Point local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height;
}
