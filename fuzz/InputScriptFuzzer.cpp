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
    ReadResult<std::vector<InputScriptEvent>> parsed =
        InputScript::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed) {
        FUZZ_CHECK(!parsed.getError().empty());
        return 0;
    }
    const std::vector<InputScriptEvent>& events = parsed.getValue();
    // The player replays in frame order, and --record writes what replays the same.
    std::string written;
    for (std::size_t i = 0; i < events.size(); ++i) {
        FUZZ_CHECK(i == 0 || events[i - 1].frame <= events[i].frame);
        written += InputScript::format(events[i]) + "\n";
    }
    ReadResult<std::vector<InputScriptEvent>> again = InputScript::parse(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again.getValue() == events);
    return 0;
}
