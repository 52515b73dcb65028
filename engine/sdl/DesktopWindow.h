#pragma once

#include <SDL.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/sdl/WindowSettings.h"

// The program's window: resizable down to a size that stays usable, opened
// at the size the player last left it (or at the design's shape fitted to
// the display), always on the display, fullscreen on request. It keeps
// track of its windowed size, which is what the settings remember.
class DesktopWindow {
public:
    static constexpr int kMinimumWidth = 197;
    static constexpr int kMinimumHeight = 350;
    // The first window takes at most this share of the display's usable height.
    static constexpr float kLargestShareOfDisplay = 0.9f;

    DesktopWindow() = default;
    ~DesktopWindow();

    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // `shape`: the window's natural size in points. False (logged) when no
    // window can be made.
    bool open(const std::string& title, const Size& shape, const WindowSettings& settings);
    void close();
    SDL_Window* get() const { return window_; }

    // Where a window of `shape` with these settings goes on a display whose
    // usable area is `usable`: inside it, centred, no larger than it.
    static SDL_Rect firstPlace(const SDL_Rect& usable, const Size& shape, const WindowSettings& settings);

    void toggleFullscreen();
    bool isFullscreen() const;
    // After SDL says the window's size changed: a window manager that does
    // not honour the minimum size (plain ones do not) has the window put
    // back to it; then the size is remembered unless the window is
    // fullscreen or maximised.
    void noteSizeChanged();
    // What to remember for the next start.
    WindowSettings getSettings() const { return settings_; }
    Size getSizeInPoints() const;

private:
    SDL_Window* window_ = nullptr;
    WindowSettings settings_;
};
