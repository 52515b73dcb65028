#pragma once

#include <string>

#include "platform/HostValue.h"

// What the desktop program offers in place of the phone's host application:
// ads are only logged, analytics are appended as JSON lines to a file in the
// data directory and sent nowhere, the other game is never installed and its
// store page is only logged. There is no Facebook on the desktop.
class DesktopHost {
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    DesktopHost() = delete;

    static void registerMethods();
    // Where the analytics lines go: kAnalyticsFile in the current data directory.
    static std::string getAnalyticsPath();

private:
    static void appendAnalytics(const std::string& jsonLine);
    static std::string quote(const std::string& text);
};
