#pragma once

#include <string>

// Base of every plug-in. PluginManager names each one after the name it was
// loaded by.
class PluginProtocol {
public:
    virtual ~PluginProtocol() = default;

    const char* getPluginName() const { return name_.c_str(); }

    virtual void setDebugMode(bool debug) { debugMode_ = debug; }
    bool isDebugMode() const { return debugMode_; }

private:
    friend class PluginManager;

    std::string name_;
    bool debugMode_ = false;
};
