// Stage files. The game reads them only by path, so each input is written
// to a scratch file first.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "board/Stage.h"

namespace {
std::string stagePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    stagePath = fuzz::scratchDirectory("stage") + "/stage.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::writeFile(stagePath, reinterpret_cast<const char*>(data), size)) return 0;
    Stage stage;
    if (!Stage::loadStage(stage, stagePath.c_str())) return 0;
    // What the play screen asks of a stage as soon as it has one.
    for (int id = 0; id < ItemType::kCount; ++id) (void)stage.hasItem(id);
    (void)stage.getNumberOfStars(stage.getTarget());
    stage.log();
    return 0;
}
