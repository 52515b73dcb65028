#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlSurfacePixels.h"

// Renders a scene offscreen at 1 pixel a design point and compares the
// frame with an approved picture under tests/fixtures/sdl/approved/.
// PELLORY_APPROVE_PICTURES=1 writes the approved pictures instead; a
// mismatch leaves the actual frame in the build tree to look at.
class PictureTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 96;

    void SetUp() override {
        installDesktopServices();
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({PELLORY_TEST_FIXTURES "/sdl"});
        Director& d = Director::getInstance();
        d.reset();
        TextureCache::getInstance().removeAllTextures();
        auto backend = SdlRenderBackend::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(backend);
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
        Director::getInstance().step(1.0f / 60);
        Image frame;
        EXPECT_TRUE(backend_->readLastFrame(frame));
        return frame;
    }

    static void expectMatchesApproved(const Image& actual, const std::string& name) {
        std::string approvedPath = std::string(PELLORY_TEST_FIXTURES) + "/sdl/approved/" + name + ".png";
        const char* approve = std::getenv("PELLORY_APPROVE_PICTURES");
        if (approve && std::string(approve) == "1") {
            ASSERT_TRUE(saveImageAsPng(actual, approvedPath));
            return;
        }
        Image approved;
        ASSERT_TRUE(loadPng(approvedPath, approved)) << approvedPath;
        ASSERT_EQ(approved.width, actual.width);
        ASSERT_EQ(approved.height, actual.height);

        double sum = 0;
        std::size_t outliers = 0;
        std::size_t pixels = static_cast<std::size_t>(actual.width) * actual.height;
        for (std::size_t i = 0; i < pixels; ++i) {
            int worst = 0;
            for (int k = 0; k < 4; ++k) {
                int d = std::abs(static_cast<int>(actual.pixels[i * 4 + k]) - approved.pixels[i * 4 + k]);
                sum += d;
                worst = std::max(worst, d);
            }
            if (worst > 40) ++outliers;
        }
        double meanDifference = sum / static_cast<double>(pixels * 4);
        double outlierShare = static_cast<double>(outliers) / static_cast<double>(pixels);
        bool matches = meanDifference <= 1.0 && outlierShare <= 0.005;
        if (!matches) {
            std::string actualPath = std::string(PELLORY_BINARY_DIR) + "/" + name + ".actual.png";
            saveImageAsPng(actual, actualPath);
            ADD_FAILURE() << name << " differs from its approved picture: mean difference " << meanDifference
                          << ", " << outliers << " pixels far off; the frame is in " << actualPath;
        }
    }

    // The colour at a design point (y up), as RGBA.
    static Color4B pixelAt(const Image& image, int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }

private:
    static bool loadPng(const std::string& path, Image& out) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!FileUtils::readFile(path, bytes, error)) return false;
        return ImageDecoder::getInstance()->decode(bytes, out);
    }

    std::vector<std::string> savedRoots_;
    SdlRenderBackend* backend_ = nullptr;
    Scene* scene_ = nullptr;
};
