#pragma once

#include <set>
#include <string>

// Turns the content names the game uses ("sounds/Bomb.mp3") into full paths.
// A name that cannot be found is logged the first time only, since the game
// asks for the same sound on every link step.
class SoundLocator {
public:
    // Full path, or "" when the file is missing (or the name is null).
    std::string locate(const char* name);

private:
    std::set<std::string> reportedMissing_;
};
