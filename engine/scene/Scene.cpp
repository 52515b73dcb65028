/*
 * Makes a scene that takes its size from the director once, in init(), and is not shifted by its
 * anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Director.h"

Scene* Scene::create() {
    return createAutoreleased<Scene>([](Scene& scene) { return scene.init(); });
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}
