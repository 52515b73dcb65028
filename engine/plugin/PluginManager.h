#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/plugin/PluginProtocol.h"

using PluginFactory = std::function<std::unique_ptr<PluginProtocol>()>;

// Finds plug-ins by name. A platform registers what it offers; loading makes
// the plug-in once and keeps it, owned here, until it is unloaded.
class PluginManager {
public:
    static PluginManager& getInstance();

    // A later registration under the same name replaces the factory; a
    // plug-in already loaded stays until it is unloaded. False for an empty
    // name or factory.
    bool registerPlugin(const std::string& name, PluginFactory factory);
    // Unloads the plug-in and forgets its factory, so the name is unknown again.
    void unregisterPlugin(const std::string& name);

    // The loaded plug-in (the same one on every call until it is unloaded),
    // or null with a log line when nothing is registered under the name.
    PluginProtocol* loadPlugin(const char* name);
    // Deletes the plug-in; pointers to it must not be used afterwards.
    void unloadPlugin(const char* name);

private:
    PluginManager() = default;

    std::map<std::string, PluginFactory> factories_;
    std::map<std::string, std::unique_ptr<PluginProtocol>> loaded_;
};
