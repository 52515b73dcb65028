#include <cstdio>
#include <string>

#include "app/DesktopProgram.h"
#include "app/ProgramOptions.h"
#include "engine/base/Log.h"
#include "platform/LaunchHook.h"

namespace {
// The options that need more of the game than its start-up are accepted and
// noted until the game offers them.
bool startGame(const ProgramOptions& options) {
    if (options.level > 0) logDebug("--level %d: starting at a level is not available yet", options.level);
    if (options.autoplay) logDebug("--autoplay: the bot is not available yet");
    return launchGame();
}
}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    std::string error;
    if (!parseProgramOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "pellory: %s\nTry \"pellory --help\".\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(programUsage(), stdout);
        return 0;
    }
    return runProgram(options, startGame);
}
