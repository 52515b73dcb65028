#pragma once

#include <string>

class SettingsStore;

// How the player left the desktop window: its size when it was last not
// fullscreen, in window points, and whether it was fullscreen. Kept in the
// settings store under keys of their own, as short texts ("393x700", "1").
struct WindowSettings {
    static constexpr const char* kSizeKey = "WindowSize";
    static constexpr const char* kFullscreenKey = "WindowFullscreen";
    // Sizes outside these bounds are not a window anyone left.
    static constexpr int kLargestSide = 16384;

    // 0 × 0: no size kept; the window takes its first size.
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool hasSize() const { return width > 0 && height > 0; }
    bool operator==(const WindowSettings& o) const {
        return width == o.width && height == o.height && fullscreen == o.fullscreen;
    }
    bool operator!=(const WindowSettings& o) const { return !(*this == o); }

    // A value that is missing or cannot be read leaves its default.
    static WindowSettings load(SettingsStore& store);
    // Writes both keys; flushing is the caller's.
    void save(SettingsStore& store) const;
};
