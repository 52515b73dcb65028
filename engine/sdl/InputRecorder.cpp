/*
 * Appends each event as one script line and flushes it at once; the first failed write closes the
 * stream, which switches recording off.
 */
#include "engine/sdl/InputRecorder.h"

#include "engine/base/Log.h"

bool InputRecorder::open(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    if (!file_) {
        logError("Input cannot be recorded to \"%s\"", path.c_str());
        return false;
    }
    path_ = path;
    file_ << "# frame kind args: down/move/up/cancel x y [touch id], key code\n";
    file_.flush();
    return true;
}

void InputRecorder::record(const InputScriptEvent& event) {
    // Also covers an open() that failed or never ran, so callers need no check.
    if (!file_.is_open()) return;
    file_ << InputScript::format(event) << '\n';
    file_.flush();
    if (!file_) {
        logError("Recording to \"%s\" failed; it stops here", path_.c_str());
        file_.close();
    }
}
