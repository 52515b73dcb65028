/*
 * Keeps one function pointer per kind of screen, forwards each create call to it, and hands
 * finished scenes to the director for display.
 */
#include "common/SceneFactory.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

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

bool fadeToScene(SceneNode* scene) {
    // A null pointer casts to null, so the single test below catches both a missing scene and a
    // node that is no Scene.
    Scene* next = dynamic_cast<Scene*>(scene);
    if (!next) return false;
    TransitionFade* fade = TransitionFade::create(kSceneFadeSeconds, next);
    // When no fade could be made, the scene itself replaces the running one without a transition,
    // and the result is still true.
    Director::getInstance().replaceScene(fade ? static_cast<Scene*>(fade) : next);
    return true;
}

Scene* wrapInScene(Layer* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}
