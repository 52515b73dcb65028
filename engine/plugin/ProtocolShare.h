#pragma once

#include <map>
#include <string>

#include "engine/plugin/PluginProtocol.h"
#include "engine/plugin/ShareResultListener.h"

// A plug-in that posts to a social service. Concrete services implement
// share() and report its end through reportShareResult().
class ProtocolShare : public PluginProtocol {
public:
    using DeveloperInfo = std::map<std::string, std::string>;
    using ShareInfo = std::map<std::string, std::string>;

    // Keeps its own copy; later changes to the caller's map do not reach it.
    virtual void configDeveloperInfo(const DeveloperInfo& info) { developerInfo_ = info; }
    const DeveloperInfo& getDeveloperInfo() const { return developerInfo_; }

    virtual void share(const ShareInfo& info) = 0;

    void setResultListener(ShareResultListener* listener) { listener_ = listener; }
    ShareResultListener* getResultListener() const { return listener_; }

protected:
    // Tells the listener, when one is set; debug mode also logs the result.
    void reportShareResult(ShareResultCode code, const char* message);

private:
    DeveloperInfo developerInfo_;
    ShareResultListener* listener_ = nullptr;
};
