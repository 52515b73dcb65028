#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ProgramOptions.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/FrameTimeCounter.h"
#include "engine/sdl/InputRecorder.h"
#include "engine/sdl/InputScriptPlayer.h"
#include "engine/sdl/WindowSettings.h"

class SdlEventTranslator;
class SdlRenderBackend;

// Starts the game once the output exists; false when it could not start.
using GameLauncher = std::function<bool(const ProgramOptions&)>;

// The desktop program around the engine: the window (or the offscreen
// surface when headless), the event loop, input replay and recording, frame
// pacing and the last frame's picture. A window's frames that show nothing
// new are not drawn, and between frames the program sleeps until the next
// step is due or an event comes.
class DesktopProgram {
public:
    explicit DesktopProgram(const ProgramOptions& options) : options_(options) {}
    ~DesktopProgram();

    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The exit status: 0 when all went well, 1 when something failed (an
    // output file that could not be written among them), 2 when an input
    // file named on the command line is unusable.
    int run(const GameLauncher& launchGame);

private:
    bool openOutput();
    bool openWindow();
    void setWindowIcon();
    bool prepareInput();
    bool prepareRecording();
    void runFrames();
    void waitForNextFrame(std::uint64_t frameStart, SdlEventTranslator& translator);
    void fitOutputToWindow(SdlEventTranslator& translator);
    // Once the window has kept its size for a moment, and at exit.
    void saveWindowSettingsIfChanged(bool settled);
    bool saveScreenshot() const;

    ProgramOptions options_;
    bool videoStarted_ = false;
    DesktopWindow window_;
    WindowSettings savedWindow_;
    std::uint64_t windowChangedAt_ = 0;
    SdlRenderBackend* backend_ = nullptr;
    DesktopInput input_;
    std::unique_ptr<InputScriptPlayer> player_;
    InputRecorder recorder_;
    FrameTimeCounter frameTimes_;
    std::uint64_t drawnFrames_ = 0;
};

// Runs the program with these options; the game plugs its start-up in here.
int runProgram(const ProgramOptions& options, const GameLauncher& launchGame);
