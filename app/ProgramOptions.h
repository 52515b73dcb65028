#pragma once

#include <cstdint>
#include <string>

#include "autoplay/PlayerStyle.h"

// What the command line asks of the program.
struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::string dataDir;
    // 0: start at the logo as usual.
    int level = 0;
    bool headless = false;
    // 0: run until the window closes or the game ends.
    std::uint64_t frames = 0;
    bool fixedDt = false;
    std::string screenshotFile;
    std::string scriptFile;
    std::string recordFile;
    bool autoplay = false;
    // The bot plays every level twice in one process (a leak and crash soak).
    bool soak = false;
    int runs = 1;
    PlayerStyle player = PlayerStyle::Expert;
    std::string reportFile;
};

// Reads argv into `out`; false with a message for the user in `error`.
// Both "--level 3" and "--level=3" are understood.
bool parseProgramOptions(int argc, const char* const* argv, ProgramOptions& out, std::string& error);

// The text printed for --help.
const char* programUsage();
