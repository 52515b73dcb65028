#include "levelplay/Glass.h"

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

Glass* Glass::create() {
    Glass* glass = new Glass();
    if (!glass->init()) {
        delete glass;
        return nullptr;
    }
    glass->autorelease();
    return glass;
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
    if (!isVisibleInHierarchy()) return false;
    Point local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return local.x >= 0 && local.x < size.width && local.y >= 0 && local.y < size.height;
}
