#include "engine/scene/Scene.h"

#include "engine/base/CreateAutoreleased.h"

Scene* Scene::create() {
    return createAutoreleased<Scene>([](Scene& scene) { return scene.init(); });
}

bool Scene::init() {
    coverWindow();
    return true;
}
