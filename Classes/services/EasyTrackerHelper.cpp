/*
 * Sends screen views and events to the host activity through HostBridge, wrapping each argument in
 * a HostValue.
 */
#include "services/EasyTrackerHelper.h"

#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"

void EasyTrackerHelper::trackView(const char* screenName) {
    HostBridge::getInstance().callVoid(HostClassPaths::kAppActivity, "trackView", "(Ljava/lang/String;)V",
                                       {HostValue(screenName)});
}

void EasyTrackerHelper::trackEvent(const char* category, const char* action, const char* label, int value) {
    // The descriptor and the value list must agree in number and order: three strings, then the
    // int.
    HostBridge::getInstance().callVoid(HostClassPaths::kAppActivity, "trackEvent",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                       {HostValue(category), HostValue(action), HostValue(label), HostValue(value)});
}
