/*
 * Logs the result the host hands over for a finished Facebook request.
 */
#include "platform/NativeCallback.h"

#include <string>

#include "engine/base/Log.h"

extern "C" void Java_com_tolmar_quandel_FacebookConnectPlugin_nativeCallback(HostEnvironment*, HostObject*, int request,
                                                                            const char* text) {
    // Building a std::string from a null pointer is undefined, so null is swapped first.
    const std::string received = text ? text : "";
    logDebug("Facebook call-back %d: %s", request, received.c_str());
}
