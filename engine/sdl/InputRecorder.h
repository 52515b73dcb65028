#pragma once

#include <string>

#include "engine/io/OutputFile.h"
#include "engine/sdl/InputScript.h"

// Writes input events to a file as they happen, in the script format, so a
// session that ends abruptly still leaves what it recorded. A recording that
// fails part way is deleted, not left cut short.
class InputRecorder {
public:
    // False (logged) when the file cannot be created.
    bool open(const std::string& path);
    void record(const InputScriptEvent& event);
    // False (logged) when the recording failed at any point.
    bool finish();

private:
    void append(const std::string& line);

    OutputFile file_;
    std::string path_;
    bool failed_ = false;
};
