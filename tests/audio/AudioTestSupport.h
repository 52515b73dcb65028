#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

// Collects log lines for the life of the object.
struct LogCapture {
    std::vector<std::pair<LogChannel, std::string>> lines;
    LogCapture() {
        setLogSink([this](LogChannel c, const std::string& s) { lines.emplace_back(c, s); });
    }
    ~LogCapture() { setLogSink(nullptr); }

    int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines) n += line.second.find(part) != std::string::npos;
        return n;
    }
};

// tests/audio/fixtures: beep.ogg and beep.mp3, 50 ms of 440 Hz made with
// sox, oggenc -q 0 and lame -b 8.
inline std::string audioFixtureDir() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures";
}
