/*
 * Installs itself as the log sink on construction, stores incoming lines in arrival order with
 * their channel, and lets a test query them afterwards by exact text or by assertion code.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

// Collects both logs for the life of the object.
struct LogCapture {
    std::vector<std::pair<LogChannel, std::string>> lines;

    LogCapture() {
        setLogSink([this](LogChannel channel, const std::string& line) { lines.emplace_back(channel, line); });
    }
    // Clears the sink rather than restoring an earlier one, so captures must not overlap.
    ~LogCapture() { setLogSink(nullptr); }

    bool has(const std::string& line) const {
        for (const auto& entry : lines) {
            if (entry.second == line) return true;
        }
        return false;
    }
    // The codes of the failed assertions, in order.
    std::vector<std::string> assertions() const {
        std::vector<std::string> codes;
        const std::string prefix = "Assert failed: ";
        for (const auto& entry : lines) {
            if (entry.second.rfind(prefix, 0) == 0) codes.push_back(entry.second.substr(prefix.size()));
        }
        return codes;
    }
};
