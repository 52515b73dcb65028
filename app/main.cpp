#include <SDL.h>
#include <stdlib.h>
#include <string.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopProgram.h"
#include "app/ProgramOptions.h"
#include "app/StopSignals.h"
#include "engine/base/LargeBlocks.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/io/OutputFile.h"
#include "engine/io/SettingsStore.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "platform/LaunchHook.h"

namespace {
bool startGame(const ProgramOptions& options) {
    return options.level > 0 ? launchGameAtLevel(options.level) : launchGame();
}

// The bot plays without a window, sound or frame pacing, on a fixed step.
// Unless --data-dir names one, its progress record goes to a scratch
// directory, so that the tutorials it marks as played stay out of the
// player's own record.
int runBot(const ProgramOptions& options) {
    if (!options.soak && options.level <= 0) {
        std::fputs("pellory: --autoplay needs --level N\nTry \"pellory --help\".\n", stderr);
        return 2;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    installDesktopServices();
    std::string scratch;
    if (options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellory-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fputs("pellory: no scratch directory for the bot's record\n", stderr);
            return 1;
        }
        scratch = pattern;
    }
    if (!scratch.empty()) SettingsStore::getInstance().setDataDirectory(scratch);
    int status = options.soak ? runSoak(options.runs)
                              : runAutoplay(options.level, options.runs, options.player, options.reportFile);
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return status;
}

// The output files named on the command line, with their options.
std::vector<std::pair<std::string, const char*>> outputFiles(const ProgramOptions& options) {
    std::vector<std::pair<std::string, const char*>> outputs;
    if (!options.screenshotFile.empty()) outputs.emplace_back(options.screenshotFile, "--screenshot");
    if (!options.recordFile.empty()) outputs.emplace_back(options.recordFile, "--record");
    if (!options.reportFile.empty()) outputs.emplace_back(options.reportFile, "--report");
    return outputs;
}

// No output file may take the place of the progress record: the person's
// own, when the bot plays on a scratch copy, too.
bool outputsSpareTheRecord(const ProgramOptions& options, std::string& error) {
    const SettingsStore& store = SettingsStore::getInstance();
    for (const auto& [file, option] : outputFiles(options))
        if (store.ownsFile(file)) {
            error = std::string(option) + " " + file + " would write over the progress record's own file in " +
                    store.getDataDirectory() + "; choose another file";
            return false;
        }
    return true;
}

// Said before the run rather than after it: an output that cannot be a
// file there (a device, a FIFO, a folder that is missing).
bool outputsCanBeWritten(const ProgramOptions& options, std::string& error) {
    for (const auto& [file, option] : outputFiles(options)) {
        std::string why = OutputFile::whyNotRegular(file);
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code ignored;
        if (why.empty() && !folder.empty() && !std::filesystem::is_directory(folder, ignored))
            why = "no folder \"" + folder.string() + "\"";
        if (!why.empty()) {
            error = std::string(option) + " " + file + ": cannot be written: " + why;
            return false;
        }
    }
    return true;
}

// 128 + the signal, as a shell reports a program that the signal ended.
int stoppedStatus(int status) {
    int signal = StopRequest::getSignal();
    if (signal == 0) return status;
    std::fprintf(stderr, "pellory: stopped by %s\n", strsignal(signal));
    return 128 + signal;
}
}  // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    // The game writes its progress and settings whole as it saves them, so
    // nothing at exit needs the sound device: the process closes it.
    SdlAudioBackend::leaveDeviceToProcessExit();
    giveLargeBlocksBackWhenFreed();
    ProgramOptions options;
    std::string error;
    if (!parseProgramOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "pellory: %s\nTry \"pellory --help\".\n", escapeControlBytes(error).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(programUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("pellory " PELLORY_VERSION);
        return 0;
    }
    if (!options.dataDir.empty()) SettingsStore::getInstance().setDataDirectory(options.dataDir);
    if (!outputsSpareTheRecord(options, error)) {
        std::fprintf(stderr, "pellory: %s\n", escapeControlBytes(error).c_str());
        return 2;
    }
    if (!outputsCanBeWritten(options, error)) {
        std::fprintf(stderr, "pellory: %s\n", escapeControlBytes(error).c_str());
        return 1;
    }
    if (options.autoplay || options.soak) return stoppedStatus(runBot(options));
    return stoppedStatus(runProgram(options, startGame));
}
