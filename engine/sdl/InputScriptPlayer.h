#pragma once

#include <cstdint>
#include <vector>

#include "engine/sdl/InputScript.h"

class DesktopInput;

// Replays recorded events, each at the start of its frame.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<InputScriptEvent> events) : events_(std::move(events)) {}

    // Hands on the events of every frame up to `frame` not played yet.
    void playUntil(std::uint64_t frame, DesktopInput& input);
    bool isFinished() const { return next_ >= events_.size(); }

private:
    std::vector<InputScriptEvent> events_;
    std::size_t next_ = 0;
};
