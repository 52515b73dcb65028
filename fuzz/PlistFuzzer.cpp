// Property lists: the one reader under stage files, sprite sheets and
// particle files.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/io/PlistParser.h"

namespace {
// Deepest container level under the root dictionary, touching every leaf's
// conversions on the way (they run on whatever a file holds).
int walk(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Dictionary: {
            int deepest = 0;
            for (const auto& entry : value.asValueMap()) {
                int depth = walk(entry.second);
                if (depth > deepest) deepest = depth;
            }
            return deepest + 1;
        }
        case Value::Type::Array: {
            int deepest = 0;
            for (const Value& element : value.asValueVector()) {
                int depth = walk(element);
                if (depth > deepest) deepest = depth;
            }
            return deepest + 1;
        }
        default:
            (void)value.asInt();
            (void)value.asFloat();
            (void)value.asBool();
            (void)value.asString();
            return 0;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ReadResult<ValueMap> root = PlistParser::parse(text, "fuzz.plist");
    if (!root) {
        FUZZ_CHECK(root.getError().find("\"fuzz.plist\"") != std::string::npos);
        return 0;
    }
    int depth = 0;
    for (const auto& entry : root.getValue()) {
        int inner = walk(entry.second);
        if (inner > depth) depth = inner;
    }
    // Deeper files are refused, so a hostile one cannot exhaust the stack.
    FUZZ_CHECK(depth <= PlistParser::kMaxDepth);
    return 0;
}
