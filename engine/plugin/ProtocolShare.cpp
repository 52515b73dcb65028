/*
 * Passes a share's outcome to the debug log and the listener, with a null message made empty
 * first.
 */
#include "engine/plugin/ProtocolShare.h"

#include "engine/base/Log.h"

void ProtocolShare::reportShareResult(ShareResultCode code, const char* message) {
    if (!message) message = "";
    if (isDebugMode()) logDebug("%s: share result %d: %s", getPluginName(), static_cast<int>(code), message);
    if (listener_) listener_->onShareResult(code, message);
}
