/*
 * Creates one SDL window and keeps settings_ in step with its windowed size and fullscreen state.
 * open() copies the given settings, has firstPlace() fit a rectangle to the display, and goes
 * fullscreen last. From then on toggleFullscreen() records the mode and noteSizeChanged() the
 * size. Both do nothing without a window.
 */
#include "engine/sdl/DesktopWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

DesktopWindow::~DesktopWindow() { close(); }

void DesktopWindow::close() {
    if (window_) SDL_DestroyWindow(window_);
    // Cleared so that the destructor can follow an explicit close without destroying the window
    // twice.
    window_ = nullptr;
}

SDL_Rect DesktopWindow::firstPlace(const SDL_Rect& usable, const Size& shape, const WindowSettings& settings) {
    int width = static_cast<int>(shape.width), height = static_cast<int>(shape.height);
    if (settings.hasSize()) {
        width = settings.width;
        height = settings.height;
    } else {
        int tallest = static_cast<int>(static_cast<float>(usable.h) * kLargestShareOfDisplay);
        if (height > tallest && tallest > 0) {
            height = tallest;
            // Keeps the proportions: a 540 by 960 shape held to a height of 800 becomes 450 wide.
            width = static_cast<int>(std::lround(static_cast<float>(tallest) * shape.width / shape.height));
        }
    }
    // A display smaller than the last window, or than the minimum, wins.
    width = std::max(std::min(width, usable.w), std::min(kMinimumWidth, usable.w));
    height = std::max(std::min(height, usable.h), std::min(kMinimumHeight, usable.h));
    return SDL_Rect{usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
}

bool DesktopWindow::open(const std::string& title, const Size& shape, const WindowSettings& settings) {
    settings_ = settings;
    // Remains the display area when the query below fails.
    SDL_Rect usable{0, 0, static_cast<int>(shape.width), static_cast<int>(shape.height)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) logDebug("No display bounds: %s", SDL_GetError());
    SDL_Rect place = firstPlace(usable, shape, settings);
    window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        logError("No window: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    // Stored before any switch to fullscreen, so this is the windowed size as fitted, not as
    // requested.
    settings_.width = place.w;
    settings_.height = place.h;
    if (settings.fullscreen) toggleFullscreen();
    return true;
}

bool DesktopWindow::isFullscreen() const {
    // The desktop value includes the plain fullscreen bit, so the whole mask is compared; a
    // non-zero test would accept either mode.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::toggleFullscreen() {
    if (!window_) return;
    bool fullscreen = !isFullscreen();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logError("The window cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
        return;
    }
    settings_.fullscreen = fullscreen;
}

void DesktopWindow::noteSizeChanged() {
    // Fullscreen and maximised sizes are passed over, leaving the last windowed size in settings_.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width < kMinimumWidth || height < kMinimumHeight) {
        SDL_SetWindowSize(window_, std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
        // Read again because the window may not get exactly the size asked for.
        SDL_GetWindowSize(window_, &width, &height);
    }
    settings_.width = width;
    settings_.height = height;
}

Size DesktopWindow::getSizeInPoints() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}
