/*
 * Reads and writes the window's size and fullscreen choice as short texts stored as blobs. Loading
 * starts from the defaults and replaces a value only once its text has parsed completely, so one
 * bad entry does not affect the other.
 */
#include "engine/sdl/WindowSettings.h"

#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"

namespace {
bool readText(SettingsStore& store, const char* key, std::string& out) {
    std::vector<std::uint8_t> blob;
    if (!store.getBlob(key, blob)) return false;
    out.assign(blob.begin(), blob.end());
    return true;
}

void writeText(SettingsStore& store, const char* key, const std::string& text) {
    store.setBlob(key, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Digits only, in 1..kLargestSide; `pos` moves past them.
bool parseSide(const std::string& text, std::size_t& pos, int& side) {
    std::size_t start = pos;
    // Stopping after six digits keeps the value below a million, so it cannot overflow. A seventh
    // digit stays unread and makes parseSize fail.
    long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 6)
        value = value * 10 + (text[pos++] - '0');
    if (pos == start || value < 1 || value > WindowSettings::kLargestSide) return false;
    side = static_cast<int>(value);
    return true;
}

// "WIDTHxHEIGHT" and nothing else.
bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t pos = 0;
    int w = 0, h = 0;
    // For "393x700" the position goes from 3 after the width to 4 after the 'x' and 7 at the end.
    // Both results are written only after that, so "393x" changes neither.
    if (!parseSide(text, pos, w) || pos >= text.size() || text[pos++] != 'x' || !parseSide(text, pos, h) ||
        pos != text.size())
        return false;
    width = w;
    height = h;
    return true;
}
}  // namespace

WindowSettings WindowSettings::load(SettingsStore& store) {
    WindowSettings settings;
    std::string text;
    // A missing key skips the parsing and is not logged; only a text that is present but malformed
    // is.
    if (readText(store, kSizeKey, text) && !parseSize(text, settings.width, settings.height))
        logError("The window size in the settings cannot be read; the window takes its first size");
    if (readText(store, kFullscreenKey, text)) {
        if (text == "1" || text == "0")
            settings.fullscreen = text == "1";
        else
            logError("The window's fullscreen choice in the settings cannot be read; it opens in a window");
    }
    return settings;
}

void WindowSettings::save(SettingsStore& store) const {
    // Without a size, the one already in the store is left as it was.
    if (hasSize()) writeText(store, kSizeKey, std::to_string(width) + "x" + std::to_string(height));
    writeText(store, kFullscreenKey, fullscreen ? "1" : "0");
}
