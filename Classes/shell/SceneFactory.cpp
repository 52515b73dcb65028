/*
 * Hands a failed layer creation on as null before any scene is made.
 */
#include "shell/SceneFactory.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

Scene* wrapInScene(Layer* layer) {
    if (!layer) return nullptr;
    Scene* scene = Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}
