#pragma once

#include <fstream>
#include <string>

#include "engine/sdl/InputScript.h"

// Writes input events to a file as they happen, in the script format, so a
// session that ends abruptly still leaves what it recorded.
class InputRecorder {
public:
    // False (logged) when the file cannot be created.
    bool open(const std::string& path);
    void record(const InputScriptEvent& event);

private:
    std::ofstream file_;
    std::string path_;
};
