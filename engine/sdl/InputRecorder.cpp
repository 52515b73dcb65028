/*
 * Formats each event as one line and sends it, like the header line, through append, the single
 * place that writes. A failed open, write or close sets failed_, which finish reports at the end,
 * so record itself returns nothing. Lines sent while no file is open are dropped silently.
 */
#include "engine/sdl/InputRecorder.h"

#include "engine/base/Log.h"

bool InputRecorder::open(const std::string& path) {
    path_ = path;
    std::string error;
    if (!file_.open(path, OutputFile::Mode::Replace, error)) {
        logError("Input cannot be recorded to \"%s\": %s", path.c_str(), error.c_str());
        failed_ = true;
        return false;
    }
    // The leading # makes InputScript::parse skip this line.
    append("# frame kind args: down/move/up/cancel x y [touch id], key code\n");
    return !failed_;
}

void InputRecorder::record(const InputScriptEvent& event) { append(InputScript::format(event) + '\n'); }

void InputRecorder::append(const std::string& line) {
    if (!file_.isOpen()) return;
    std::string error;
    if (file_.write(line, error)) return;
    logError("Recording to \"%s\" failed (%s); the recording is deleted", path_.c_str(), error.c_str());
    file_.discard();
    failed_ = true;
}

bool InputRecorder::finish() {
    std::string error;
    if (!file_.close(error)) {
        logError("Recording to \"%s\" failed (%s)", path_.c_str(), error.c_str());
        failed_ = true;
    }
    // Still false after a clean close if an earlier write failed.
    return !failed_;
}
