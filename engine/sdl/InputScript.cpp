/*
 * Converts input events to lines of text and back. load reads a file's bytes and hands them to
 * parse, which has parseLine fill one event from each line that is neither blank nor a # comment,
 * and gives up at the first bad line. format writes the same layout parseLine reads, so a new kind
 * needs its word in both parseKind and kindName.
 */
#include "engine/sdl/InputScript.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace {
// Matches the whole word, case included; kind keeps its old value when nothing matches.
bool parseKind(const std::string& word, InputScriptEvent::Kind& kind) {
    static const std::pair<const char*, InputScriptEvent::Kind> kinds[] = {
        {"down", InputScriptEvent::Kind::Down},
        {"move", InputScriptEvent::Kind::Move},
        {"up", InputScriptEvent::Kind::Up},
        {"cancel", InputScriptEvent::Kind::Cancel},
        {"key", InputScriptEvent::Kind::Key},
    };
    for (const auto& entry : kinds) {
        if (word == entry.first) {
            kind = entry.second;
            return true;
        }
    }
    return false;
}

const char* kindName(InputScriptEvent::Kind kind) {
    switch (kind) {
        case InputScriptEvent::Kind::Down: return "down";
        case InputScriptEvent::Kind::Move: return "move";
        case InputScriptEvent::Kind::Up: return "up";
        case InputScriptEvent::Kind::Cancel: return "cancel";
        case InputScriptEvent::Kind::Key: return "key";
    }
    // Reached only by a value outside the enum; parseKind would reject this word.
    return "?";
}

// The fewest decimals that read back as the same float.
std::string formatCoordinate(float value) {
    // Room for the longest case: a sign, the 39 digits of the largest float, the point, nine
    // decimals and the terminator.
    char buffer[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        // For 120.5 the first try gives "120", which reads back as another float; the second gives
        // "120.5" and is kept.
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    // For values that nine decimals cannot hold, such as 1e-12, which would print as zero. Nine
    // significant digits are enough to restore any finite float.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

bool parseLine(std::istringstream& words, InputScriptEvent& event, std::string& why) {
    std::string kindWord;
    if (!(words >> event.frame >> kindWord)) {
        why = "expected \"frame kind ...\"";
        return false;
    }
    if (!parseKind(kindWord, event.kind)) {
        why = "unknown kind \"" + kindWord + "\" (down, move, up, cancel or key)";
        return false;
    }
    if (event.kind == InputScriptEvent::Kind::Key) {
        int code = 0;
        if (!(words >> code) || code <= 0) {
            why = "key needs a positive key code";
            return false;
        }
        event.key = static_cast<KeyCode>(code);
    } else {
        if (!(words >> event.location.x >> event.location.y)) {
            why = kindWord + " needs x and y";
            return false;
        }
        // The touch id is optional. A failed read leaves the stream in an error state, and without
        // clear() the check for extra words would read nothing: "12 down 5 6 z" would pass instead
        // of being refused for its "z".
        if (!(words >> event.touchId)) {
            event.touchId = 0;
            words.clear();
        } else if (event.touchId < 0) {
            why = "touch id must not be negative";
            return false;
        }
    }
    std::string extra;
    if (words >> extra) {
        why = "unexpected \"" + extra + "\"";
        return false;
    }
    return true;
}
}  // namespace

ReadResult<std::vector<InputScriptEvent>> InputScript::parse(const std::string& text) {
    std::vector<InputScriptEvent> out;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::size_t start = line.find_first_not_of(" \t\r");
        // Skipped lines have already been counted, so errors give the line's number in the file.
        // Counting \r as blank lets empty lines with Windows line endings through.
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream words(line);
        InputScriptEvent event;
        std::string why;
        if (!parseLine(words, event, why)) return ReadError{"line " + std::to_string(lineNumber) + ": " + why};
        // Equal frames are allowed, since several events can fall in one frame.
        if (!out.empty() && event.frame < out.back().frame) {
            return ReadError{"line " + std::to_string(lineNumber) + ": frame " + std::to_string(event.frame) +
                             " comes after frame " + std::to_string(out.back().frame)};
        }
        out.push_back(event);
    }
    return out;
}

ReadResult<std::vector<InputScriptEvent>> InputScript::load(const std::string& path) {
    // A directory would open as an empty stream and replay as nothing.
    ReadResult<std::vector<std::uint8_t>> bytes = FileUtils::readFile(path);
    if (!bytes) return ReadError{"cannot be read: " + bytes.getError()};
    return parse(std::string(bytes->begin(), bytes->end()));
}

std::string InputScript::format(const InputScriptEvent& event) {
    std::string line = std::to_string(event.frame) + " " + kindName(event.kind);
    if (event.kind == InputScriptEvent::Kind::Key) return line + " " + std::to_string(static_cast<int>(event.key));
    line += " " + formatCoordinate(event.location.x) + " " + formatCoordinate(event.location.y);
    // parseLine reads a missing id as 0, so leaving it out loses nothing: touch 0 gives "12 down 5
    // 6", touch 2 gives "12 down 5 6 2".
    if (event.touchId != 0) line += " " + std::to_string(event.touchId);
    return line;
}
