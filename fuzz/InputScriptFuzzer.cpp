// Recorded input scripts: the text, then the events written out and read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/sdl/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<InputScriptEvent> events;
    std::string error;
    if (!InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), events, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // The player replays in frame order, and --record writes what replays the same.
    std::string written;
    for (std::size_t i = 0; i < events.size(); ++i) {
        FUZZ_CHECK(i == 0 || events[i - 1].frame <= events[i].frame);
        written += InputScript::format(events[i]) + "\n";
    }
    std::vector<InputScriptEvent> again;
    FUZZ_CHECK(InputScript::parse(written, again, error));
    FUZZ_CHECK(again == events);
    return 0;
}
