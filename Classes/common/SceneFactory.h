#pragma once

class Layer;
class Scene;
class SceneNode;

// Builds the scenes one screen leads to when their classes live in a folder
// above it: level play goes back to the map pages, the map opens levels.
// Start-up hands each builder down once; until then each gives null.
class SceneFactory {
public:
    using LevelBuilder = SceneNode* (*)(int level);
    using PageBuilder = Scene* (*)();

    SceneFactory() = delete;

    static void setLevelScene(LevelBuilder builder);
    static void setMapScene(PageBuilder firstPage);
    static void setMapScene2(PageBuilder secondPage);

    // The play screen (or tutorial) of level number `level`, from 1.
    static SceneNode* createLevelScene(int level);
    // The first map page, `MapScene`, and `MapScene2`.
    static Scene* createMapScene();
    static Scene* createMapScene2();
};

// Wraps a freshly made layer in a new scene; null when either is missing.
Scene* wrapInScene(Layer* layer);

// Screen changes fade in this long; neighbouring map pages slide instead.
constexpr float kSceneFadeSeconds = 1.5f;
// Replaces the running scene by `scene` through a fade; false, changing
// nothing, when it is null or no scene.
bool fadeToScene(SceneNode* scene);
