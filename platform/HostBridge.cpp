/*
 * Keeps a table of callable methods keyed by class path, name and signature together, and runs
 * them for callers that know only those three strings. The typed calls share find(), copy the
 * method they get, run the copy and pick one part of its result. A missing method yields false or
 * an empty string, which a method may also return, so hasMethod() is the way to tell the two
 * apart.
 */
#include "platform/HostBridge.h"

#include "engine/base/Log.h"

HostBridge& HostBridge::getInstance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::registerMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, HostMethod method) {
    Key key(classPath, name, signature);
    // Registering an empty method removes the entry, so whatever find() returns can be called.
    if (method)
        methods_[key] = std::move(method);
    else
        methods_.erase(key);
}

bool HostBridge::hasMethod(const char* classPath, const char* name, const char* signature) const {
    if (!classPath || !name || !signature) return false;
    return methods_.count(Key(classPath, name, signature)) != 0;
}

const HostMethod* HostBridge::find(const char* classPath, const char* name, const char* signature) const {
    if (!classPath || !name || !signature) {
        logDebug("Host method lookup without a class, name or signature");
        return nullptr;
    }
    auto it = methods_.find(Key(classPath, name, signature));
    if (it == methods_.end()) {
        logDebug("Host method %s.%s%s not found", classPath, name, signature);
        return nullptr;
    }
    // Points into the table, so it is good only until that entry is erased.
    return &it->second;
}

bool HostBridge::callVoid(const char* classPath, const char* name, const char* signature, const HostArguments& args) {
    const HostMethod* method = find(classPath, name, signature);
    if (!method) return false;
    HostMethod call = *method;  // the method may re-register itself
    call(args);
    return true;
}

bool HostBridge::callBoolean(const char* classPath, const char* name, const char* signature,
                             const HostArguments& args) {
    const HostMethod* method = find(classPath, name, signature);
    if (!method) return false;
    // Copied for the same reason as in callVoid().
    HostMethod call = *method;
    return call(args).number != 0;
}

std::string HostBridge::callString(const char* classPath, const char* name, const char* signature,
                                   const HostArguments& args) {
    const HostMethod* method = find(classPath, name, signature);
    if (!method) return std::string();
    HostMethod call = *method;
    return call(args).text;
}
