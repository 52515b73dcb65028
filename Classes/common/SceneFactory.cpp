#include "common/SceneFactory.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {
SceneFactory::LevelBuilder levelScene = nullptr;
SceneFactory::PageBuilder mapScene = nullptr;
SceneFactory::PageBuilder mapScene2 = nullptr;
}  // namespace

void SceneFactory::setLevelScene(LevelBuilder builder) { levelScene = builder; }
void SceneFactory::setMapScene(PageBuilder firstPage) { mapScene = firstPage; }
void SceneFactory::setMapScene2(PageBuilder secondPage) { mapScene2 = secondPage; }

SceneNode* SceneFactory::createLevelScene(int level) { return levelScene ? levelScene(level) : nullptr; }
Scene* SceneFactory::createMapScene() { return mapScene ? mapScene() : nullptr; }
Scene* SceneFactory::createMapScene2() { return mapScene2 ? mapScene2() : nullptr; }

Scene* wrapInScene(Layer* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}
