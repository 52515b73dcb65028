#pragma once

#include <SDL.h>

#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/SdlEventTranslator.h"

class SdlRenderBackend;

// The program in a browser page: the page's canvas is the window, and the
// browser's frame callback runs each frame, since a page may not block.
// The canvas covers the page; the game lays itself out for the size the page
// names (a phone's screen, or the desktop window's shape) and is fitted in.
class WebProgram {
public:
    static constexpr const char* kDataFolder = "/data";

    WebProgram() : translator_(input_) {}

    WebProgram(const WebProgram&) = delete;
    WebProgram& operator=(const WebProgram&) = delete;

    // Opens the canvas and starts the game; false (after telling the page)
    // when it could not.
    bool start();
    // While held (the page shows a notice over the game) no frame is stepped
    // and no input reaches the game, so no game time passes.
    void hold(bool held);
    // Files the page was still downloading have come into the file system:
    // waiting pictures get their pixels, waiting sounds load, and a game
    // held for its pictures goes on.
    void contentArrived();

private:
    static void runFrame(void* program);
    void frame();
    bool openCanvas();
    // After the page resized the canvas: the output size and the touch scale.
    void followCanvasSize();
    // Reads the build's list of the files the page downloads after start.
    bool loadContentToCome();
    // While the screen would show a picture that has not come, no frame is
    // stepped and the page shows its loading bar over the game.
    void waitForContent(bool waiting);

    SDL_Window* window_ = nullptr;
    SdlRenderBackend* backend_ = nullptr;
    DesktopInput input_;
    SdlEventTranslator translator_;
    double lastFrameMs_ = 0;
    bool held_ = false;
    bool waitingForContent_ = false;
};
