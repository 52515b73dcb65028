/*
 * Gives each test a freshly reset director with a running empty scene, and resets it again
 * afterwards. A derived fixture that overrides SetUp or TearDown has to call the one here as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// A clean director with a counting backend and a running empty scene, at
// the 540 × 960 design size. step() advances whole 1/60 s frames.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = director();
        d.reset();
        auto backend = std::make_unique<CountingRenderBackend>();
        counting_ = backend.get();
        d.setRenderBackend(std::move(backend));
        // The frame has the same size as the design resolution, so ShowAll has nothing to scale or
        // letterbox.
        d.setFrameSize(Size(540, 960));
        d.setDesignResolutionSize(540, 960, ResolutionPolicy::ShowAll);
        scene_ = Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override { director().reset(); }

    static Director& director() { return Director::getInstance(); }
    Scene* scene() const { return scene_; }
    const CountingRenderBackend& counts() const { return *counting_; }

    void step(int frames = 1, float dt = 1.0f / 60) {
        // Each pass is a whole director step, so step(20) covers 20/60 s in small frames, not in
        // one jump.
        for (int i = 0; i < frames; ++i) director().step(dt);
    }

private:
    Scene* scene_ = nullptr;
    // Not owned: the director holds the backend, so this is valid only while that backend stays
    // installed.
    CountingRenderBackend* counting_ = nullptr;
};
