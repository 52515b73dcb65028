#pragma once

#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/io/FileUtils.h"
#include "support/LogCapture.h"

// Keeps an autoreleased engine object alive for a test's duration.
template <typename T>
RefPtr<T> keep(T* object) {
    RefPtr<T> held(object);
    AutoreleasePool::getInstance().drain();
    return held;
}

// One 64 x 64 page: "a" is 10 x 20 at the top-left, "b" 4 x 4 beside it.
inline const char* const kSmallAtlas =
    "page p.png 64 64\n"
    "region a 0 0 10 20\n"
    "region b 10 0 4 4\n";

// Points the content lookup at tests/fixtures while alive.
struct FixtureRoots {
    std::vector<std::string> saved;
    FixtureRoots() : saved(FileUtils::getInstance().getSearchRoots()) {
        FileUtils::getInstance().setSearchRoots({PELLORY_TEST_FIXTURES});
    }
    ~FixtureRoots() { FileUtils::getInstance().setSearchRoots(saved); }
};
