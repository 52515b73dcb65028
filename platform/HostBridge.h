#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/HostValue.h"

using HostArguments = std::vector<HostValue>;
using HostMethod = std::function<HostValue(const HostArguments&)>;

// The host application's static methods, found at each call by class path,
// name and signature, so a host that lacks one (or gains one later) is seen
// as it is at that moment. A failed lookup skips the call: a yes/no query
// answers false and a text query an empty text.
class HostBridge {
public:
    static HostBridge& getInstance();

    // A later registration under the same key replaces the method; an empty
    // method removes it.
    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        HostMethod method);
    void removeAllMethods() { methods_.clear(); }

    bool hasMethod(const char* classPath, const char* name, const char* signature) const;
    // False when the method was not found (and so not called).
    bool callVoid(const char* classPath, const char* name, const char* signature, const HostArguments& args = {});
    bool callBoolean(const char* classPath, const char* name, const char* signature, const HostArguments& args = {});
    std::string callString(const char* classPath, const char* name, const char* signature,
                           const HostArguments& args = {});

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    HostBridge() = default;
    // Null, with a log line, when nothing answers to the key.
    const HostMethod* find(const char* classPath, const char* name, const char* signature) const;

    std::map<Key, HostMethod> methods_;
};
