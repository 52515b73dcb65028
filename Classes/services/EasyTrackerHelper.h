#pragma once

// Screen views and events for the host application's analytics.
class EasyTrackerHelper {
public:
    EasyTrackerHelper() = delete;

    static void trackView(const char* screenName);
    static void trackEvent(const char* category, const char* action, const char* label, int value);
};
