/*
 * Keeps two maps under the same names: factories that can make a plug-in, and the plug-ins made so
 * far. loadPlugin() looks among the loaded ones first and calls a factory only when there is none,
 * so registration must come before the first load.
 */
#include "engine/plugin/PluginManager.h"

#include <utility>

#include "engine/base/Log.h"

PluginManager& PluginManager::getInstance() {
    static PluginManager manager;
    return manager;
}

bool PluginManager::registerPlugin(const std::string& name, PluginFactory factory) {
    if (name.empty() || !factory) {
        logError("Plugin registration needs a name and a factory (name \"%s\")", name.c_str());
        return false;
    }
    factories_[name] = std::move(factory);
    return true;
}

PluginProtocol* PluginManager::loadPlugin(const char* name) {
    if (!name) {
        logError("Plugin load without a name");
        return nullptr;
    }
    auto loaded = loaded_.find(name);
    if (loaded != loaded_.end()) return loaded->second.get();

    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        logDebug("Plugin %s is not available on this platform", name);
        return nullptr;
    }
    // A factory that gives null leaves nothing behind, so the next load calls it again.
    std::unique_ptr<PluginProtocol> plugin = factory->second();
    if (!plugin) {
        logError("Plugin %s could not be created", name);
        return nullptr;
    }
    // Set once the factory has returned; during its own construction a plug-in still has an empty
    // name.
    plugin->name_ = name;
    // Taken before the move below, which leaves plugin empty.
    PluginProtocol* result = plugin.get();
    loaded_.emplace(name, std::move(plugin));
    return result;
}

void PluginManager::unloadPlugin(const char* name) {
    // The null test comes first because erase() would build a std::string from the pointer.
    if (!name || loaded_.erase(name) == 0) logDebug("Plugin %s is not loaded", name ? name : "(null)");
}

void PluginManager::unregisterPlugin(const std::string& name) {
    loaded_.erase(name);
    factories_.erase(name);
}
