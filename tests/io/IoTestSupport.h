#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

inline const std::string kIoFixtures = std::string(PELLORY_TEST_FIXTURES) + "/io";

// The system-log (error) lines caught so far, and the same as one text for
// failure messages.
inline std::vector<std::string> errorLines(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& [channel, line] : log.lines)
        if (channel == LogChannel::SystemError) errors.push_back(line);
    return errors;
}

inline std::string joinedLines(const LogCapture& log) {
    std::string all;
    for (const auto& entry : log.lines) all += entry.second + "\n";
    return all;
}

