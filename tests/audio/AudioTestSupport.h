#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "support/LogCapture.h"

// tests/audio/fixtures: beep.ogg and beep.mp3, 50 ms of 440 Hz made with
// sox, oggenc -q 0 and lame -b 8.
inline std::string audioFixtureDir() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures";
}
