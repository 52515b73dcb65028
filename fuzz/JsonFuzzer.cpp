// The JSON reader under skeleton files, on its own so that its faults are
// found without an atlas having to parse first.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/Json.h"

namespace {
int depthOf(const Json& json) {
    int deepest = 0;
    for (const Json& element : json.getElements()) {
        int depth = depthOf(element);
        if (depth > deepest) deepest = depth;
    }
    for (const Json::Member& member : json.getMembers()) {
        int depth = depthOf(member.second);
        if (depth > deepest) deepest = depth;
    }
    return json.isArray() || json.isObject() ? deepest + 1 : 0;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ReadResult<Json> document = Json::parse(text);
    if (!document) {
        FUZZ_CHECK(!document.getError().empty());
        return 0;
    }
    FUZZ_CHECK(depthOf(document.getValue()) <= Json::kMaxDepth);
    return 0;
}
