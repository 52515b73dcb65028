#pragma once

#include <cstddef>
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
    ~LogCapture() { setLogSink(nullptr); }

    // Whole lines equal to `line`.
    bool has(const std::string& line) const {
        for (const auto& entry : lines)
            if (entry.second == line) return true;
        return false;
    }
    // Lines of any log that mention `part`.
    std::size_t count(const std::string& part) const { return countIn(part, nullptr); }
    // System-log (error) lines that mention `part`.
    std::size_t errorCount(const std::string& part) const {
        LogChannel error = LogChannel::SystemError;
        return countIn(part, &error);
    }
    bool hasError(const std::string& part) const { return errorCount(part) > 0; }

    // The codes of the failed assertions, in order.
    std::vector<std::string> assertions() const {
        std::vector<std::string> codes;
        const std::string prefix = "Assert failed: ";
        for (const auto& entry : lines)
            if (entry.second.rfind(prefix, 0) == 0) codes.push_back(entry.second.substr(prefix.size()));
        return codes;
    }

private:
    std::size_t countIn(const std::string& part, const LogChannel* channel) const {
        std::size_t n = 0;
        for (const auto& entry : lines)
            if ((!channel || entry.first == *channel) && entry.second.find(part) != std::string::npos) ++n;
        return n;
    }
};
