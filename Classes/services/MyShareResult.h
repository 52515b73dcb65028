#pragma once

#include "engine/plugin/ShareResultListener.h"

// Tells the player in a message box how a share ended.
class MyShareResult : public ShareResultListener {
public:
    void onShareResult(ShareResultCode code, const char* message) override;
};
