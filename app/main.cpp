#include <cstdio>
#include <string>

#include "app/DesktopProgram.h"
#include "app/ProgramOptions.h"
#include "engine/base/Log.h"
#include "platform/LaunchHook.h"

namespace {
// The bot is accepted on the command line and noted until the game has one.
bool startGame(const ProgramOptions& options) {
    if (options.autoplay) logDebug("--autoplay: the bot is not available yet");
    return options.level > 0 ? launchGameAtLevel(options.level) : launchGame();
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
