/*
 * Gives picture tests a running scene on an offscreen backend and reads back what was drawn.
 * SetUp() fills the shared Director, texture cache and file search roots, a test adds nodes to
 * scene(), and renderFrame() advances the engine and returns the pixels. TearDown() puts the
 * shared state back, so tests in one process do not see each other's scenes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "support/PictureCompare.h"

// Renders a scene offscreen at 1 pixel a design point and compares the
// frame with an approved picture under tests/fixtures/sdl/approved/
// (PELLORY_APPROVE=1 rewrites them; see support/PictureCompare.h).
class PictureTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 96;

    void SetUp() override {
        installDesktopServices();
        // Saved ahead of the assertion below, because TearDown() still runs and restores them when
        // SetUp() fails.
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({PELLORY_TEST_FIXTURES "/sdl"});
        Director& d = Director::getInstance();
        d.reset();
        TextureCache::getInstance().removeAllTextures();
        auto backend = SdlRenderBackend::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(backend);
        // Taken before the move empties backend; the Director owns the object, so this pointer is
        // dead once TearDown() clears the backend.
        backend_ = backend.get();
        d.setRenderBackend(std::move(backend));
        d.setFrameSize(Size(kWidth, kHeight));
        d.setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        d.setClearColor(Color4B(40, 40, 48, 255));
        scene_ = Scene::create();
        d.runWithScene(scene_);
    }

    void TearDown() override {
        Director& d = Director::getInstance();
        d.reset();
        TextureCache::getInstance().removeAllTextures();
        d.setRenderBackend(nullptr);
        d.setClearColor(Color4B(0, 0, 0, 255));
        FileUtils::getInstance().setSearchRoots(savedRoots_);
    }

    Scene* scene() const { return scene_; }

    Image renderFrame() {
        // Every call moves time on by 1/60 s, so two calls can show different frames.
        Director::getInstance().step(1.0f / 60);
        Image frame;
        EXPECT_TRUE(backend_->readLastFrame(frame));
        return frame;
    }

    static void expectMatchesApproved(const Image& actual, const std::string& name) {
        PictureCompare::expectMatchesApproved(actual, PELLORY_TEST_FIXTURES "/sdl/approved", name);
    }

    // The colour at a design point (y up), as RGBA.
    static Color4B pixelAt(const Image& image, int x, int y) {
        // Rows are stored top first: in a 96-pixel-high frame, y = 60 is row 35.
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }

private:
    std::vector<std::string> savedRoots_;
    SdlRenderBackend* backend_ = nullptr;
    Scene* scene_ = nullptr;
};
