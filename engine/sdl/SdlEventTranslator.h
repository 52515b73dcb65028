#pragma once

#include <functional>
#include <map>

#include <SDL.h>

#include "engine/base/Geometry.h"
#include "engine/input/InputEvent.h"

class DesktopInput;

// Turns SDL's window, mouse, finger and key events into the engine's: the
// left mouse button is touch 0, each finger a touch of its own with the
// lowest id free (a lone finger is touch 0 too), Escape and the back key are
// "back"; losing the focus or being minimised sends the
// application to the background and coming back brings it to the front.
// F11 and Alt+Enter ask for fullscreen; a window that changed size or was
// uncovered is drawn again.
class SdlEventTranslator {
public:
    explicit SdlEventTranslator(DesktopInput& input) : input_(input) {}

    // Window points to output pixels, for displays whose pixels are finer
    // than the window's points.
    void setPixelScale(float sx, float sy);
    // By default the running Application is told; a test may listen instead.
    void setLifeCycle(std::function<void()> enteredBackground, std::function<void()> willEnterForeground);
    void setWindowHandlers(std::function<void()> sizeChanged, std::function<void()> toggleFullscreen);

    void handle(const SDL_Event& event);
    bool isQuitRequested() const { return quitRequested_; }
    bool isInBackground() const { return inBackground_; }

    // The engine's key for an SDL key, or KeyCode::None for keys it ignores.
    static KeyCode keyCodeFor(SDL_Keycode key);

private:
    Point toDesign(float pixelX, float pixelY) const;
    void handleWindow(const SDL_WindowEvent& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void enterBackground();
    void enterForeground();
    static void tellApplicationItEnteredBackground();
    static void tellApplicationItWillEnterForeground();

    DesktopInput& input_;
    float pixelScaleX_ = 1;
    float pixelScaleY_ = 1;
    std::function<void()> enteredBackground_ = tellApplicationItEnteredBackground;
    std::function<void()> willEnterForeground_ = tellApplicationItWillEnterForeground;
    std::function<void()> sizeChanged_;
    std::function<void()> toggleFullscreen_;
    std::map<SDL_FingerID, int> fingers_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
};
