#pragma once

enum class ShareResultCode { success = 0, fail, cancel, timeout };

// Told how a share ended. The plug-in does not own its listener.
class ShareResultListener {
public:
    virtual ~ShareResultListener() = default;
    virtual void onShareResult(ShareResultCode code, const char* message) = 0;
};
