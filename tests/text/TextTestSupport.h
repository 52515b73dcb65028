#pragma once

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/sdl/DesktopServices.h"
#include "support/EngineFixture.h"

// The engine fixture with the desktop's fonts and pictures, finding content
// in the test fixtures.
class TextTest : public EngineFixture {
protected:
    static constexpr const char* kFont = "fonts/LeckerliOne-Regular.ttf";

    void SetUp() override {
        installDesktopServices();
        savedRoots_ = FileUtils::getInstance().getSearchRoots();
        FileUtils::getInstance().setSearchRoots({PELLORY_TEST_FIXTURES "/sdl"});
        EngineFixture::SetUp();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        FileUtils::getInstance().setSearchRoots(savedRoots_);
    }

private:
    std::vector<std::string> savedRoots_;
};
