#pragma once

class Layer;
class Scene;

// Wraps a freshly made layer in a new scene; null when either is missing.
Scene* wrapInScene(Layer* layer);
