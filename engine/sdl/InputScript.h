#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/ReadResult.h"
#include "engine/input/InputEvent.h"

// One recorded input: a touch going down, moving, up or cancelled at a point
// in design coordinates, or a key pressed and released, at a frame of the
// program.
struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, Key };

    std::uint64_t frame = 0;
    Kind kind = Kind::Down;
    Point location;
    int touchId = 0;
    KeyCode key = KeyCode::None;

    bool operator==(const InputScriptEvent& o) const {
        return frame == o.frame && kind == o.kind && location == o.location && touchId == o.touchId && key == o.key;
    }
};

// The text form of recorded input (docs/formats/input-script.md): one event
// a line, "frame kind args", such as "12 down 120.5 300" or "20 key 6".
class InputScript {
public:
    // Events in file order, or the line and the reason. Frames must not go
    // backwards.
    static ReadResult<std::vector<InputScriptEvent>> parse(const std::string& text);
    static ReadResult<std::vector<InputScriptEvent>> load(const std::string& path);
    // The line for one event, without its line break.
    static std::string format(const InputScriptEvent& event);
};
