/*
 * Runs one session of the game from its options to an exit status. run() loads the input script
 * and opens the recording before it brings up the output, then lets the launcher start the game
 * and enters the frame loop; the recording and the screenshot are finished after that. In the
 * loop, window events and scripted input are handled ahead of the director's step. The director
 * owns the render backend and backend_ only points at it, which sets the order of teardown.
 */
#include "app/DesktopProgram.h"

#include <SDL.h>
#include <SDL_image.h>

#include "app/GameFrame.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlPngWriter.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace {
constexpr double kFixedDt = 1.0 / 60.0;
// A resize is a burst of events; its size is written once they stop.
constexpr double kWindowSettleSeconds = 1.0;

double secondsSince(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// The backend goes before the window it draws into, and the window before the video subsystem.
// Video is quit only if openWindow() started it, so a run without a window quits nothing here.
DesktopProgram::~DesktopProgram() {
    Director& director = Director::getInstance();
    director.reset();
    // Textures still held elsewhere see that their backend is gone.
    director.setRenderBackend(nullptr);
    backend_ = nullptr;
    window_.close();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopProgram::openOutput() {
    Director& director = Director::getInstance();
    if (options_.headless && options_.screenshotFile.empty()) {
        // Nobody looks at these frames: count them instead of drawing them.
        director.setRenderBackend(std::make_unique<CountingRenderBackend>());
        director.setFrameSize(gameFrameSize());
        director.setHasView(true);
        return true;
    }
    std::unique_ptr<SdlRenderBackend> backend;
    if (options_.headless) {
        backend = SdlRenderBackend::createOffscreen(kGameFrameWidth, kGameFrameHeight);
    } else {
        if (!openWindow()) return false;
        backend = SdlRenderBackend::createForWindow(window_.get());
    }
    if (!backend) return false;
    backend->setKeepLastFrame(!options_.screenshotFile.empty());
    Size pixels = backend->getOutputSize();
    // Taken before the move, which leaves the unique_ptr empty.
    backend_ = backend.get();
    director.setRenderBackend(std::move(backend));
    // The game is laid out for the window's natural size; the window shows
    // that picture fitted into whatever size it has.
    director.setFrameSize(gameFrameSize());
    director.setOutputSize(pixels);
    director.setHasView(true);
    // Offscreen, runFrames() leaves frames undrawn instead, and only when the run's length is
    // known.
    director.setSkipUnchangedFrames(window_.get() != nullptr);
    return true;
}

bool DesktopProgram::openWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("No display: %s (try --headless)", SDL_GetError());
        return false;
    }
    // Set before the window opens, so that the destructor shuts video down even when opening
    // fails.
    videoStarted_ = true;
    if (!window_.open("Pellory", gameFrameSize(), WindowSettings::load(SettingsStore::getInstance())))
        return false;
    savedWindow_ = window_.getSettings();
    setWindowIcon();
    return true;
}

void DesktopProgram::setWindowIcon() {
    std::string path = FileUtils::getInstance().fullPathForFilename("icon.png");
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
}

bool DesktopProgram::prepareInput() {
    if (!options_.scriptFile.empty()) {
        ReadResult<std::vector<InputScriptEvent>> events = InputScript::load(options_.scriptFile);
        if (!events) {
            logError("pellory: --script %s: %s", options_.scriptFile.c_str(), events.getError().c_str());
            return false;
        }
        player_ = std::make_unique<InputScriptPlayer>(std::move(events).getValue());
    }
    return true;
}

bool DesktopProgram::prepareRecording() {
    if (options_.recordFile.empty()) return true;
    if (!recorder_.open(options_.recordFile)) return false;
    input_.setObserver([this](const InputScriptEvent& event) { recorder_.record(event); });
    return true;
}

int DesktopProgram::run(const GameLauncher& launchGame) {
    if (!prepareInput()) return 2;
    if (!prepareRecording()) return 1;
    // Headless runs make no sound unless the environment asks for a device.
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    installDesktopServices();
    if (!openOutput()) return 1;
    if (!launchGame(options_)) {
        logError("pellory: the game could not start");
        return 1;
    }
    runFrames();
    saveWindowSettingsIfChanged(false);
    logDebug("%llu frames (%llu drawn), %.2f ms a frame on average",
             static_cast<unsigned long long>(frameTimes_.getFrameCount()),
             static_cast<unsigned long long>(drawnFrames_), frameTimes_.getAverageMs());
    bool saved = options_.recordFile.empty() || recorder_.finish();
    // Tried even when the recording failed, so that one lost file does not cost the other.
    if (!options_.screenshotFile.empty() && !saveScreenshot()) saved = false;
    return saved ? 0 : 1;
}

void DesktopProgram::runFrames() {
    Director& director = Director::getInstance();
    SdlEventTranslator translator(input_);
    if (window_.get()) {
        translator.setWindowHandlers([this, &translator] { fitOutputToWindow(translator); },
                                     [this] { window_.toggleFullscreen(); });
        // Called once by hand, so that the first scale and output size do not wait for a resize
        // event.
        fitOutputToWindow(translator);
    }

    std::uint64_t lastStep = SDL_GetPerformanceCounter();
    for (std::uint64_t frame = 0; options_.frames == 0 || frame < options_.frames; ++frame) {
        std::uint64_t frameStart = SDL_GetPerformanceCounter();
        input_.setFrame(frame);
        if (window_.get()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) translator.handle(event);
        }
        // Checked after the events, so a quit request ends the loop without another step.
        if (translator.isQuitRequested() || director.isEnded() || StopRequest::isRequested()) break;
        if (player_) player_->playUntil(frame, input_);

        // lastStep is renewed even on passes that do not step the director, so after a pause dt
        // covers only the last pass and not the whole pause.
        double dt = options_.fixedDt ? kFixedDt : secondsSince(lastStep);
        lastStep = SDL_GetPerformanceCounter();
        // With 300 frames, drawing is enabled only for frame 299, since 299 + 1 == 300; the frames
        // before it still step the game.
        if (director.isAnimating()) {
            // Offscreen with a known length, only the last frame is looked at.
            if (!window_.get() && options_.frames > 0) director.setDrawingEnabled(frame + 1 == options_.frames);
            director.step(static_cast<float>(dt));
            frameTimes_.addFrame(secondsSince(frameStart) * 1000.0);
            drawnFrames_ += director.wasLastFrameDrawn();
        } else if (window_.get()) {
            director.redrawIfNeeded();
        }
        // What comes while waiting is the next frame's input.
        input_.setFrame(frame + 1);
        if (window_.get()) saveWindowSettingsIfChanged(true);
        // Headless runs with a fixed step go as fast as they can.
        if (!(options_.headless && options_.fixedDt)) waitForNextFrame(frameStart, translator);
    }
}

// Waits out what remains of the frame, counted from its start, so the time a step took shortens
// the wait. At an interval of 1/60 s, 4 ms of work leave about 12.7 ms, cut to a 12 ms wait. With
// 1 ms or less left it returns at once.
void DesktopProgram::waitForNextFrame(std::uint64_t frameStart, SdlEventTranslator& translator) {
    double interval = Director::getInstance().getAnimationInterval();
    // A stopped frame loop (in the background) only waits for events.
    if (!Director::getInstance().isAnimating()) interval = 0.1;
    for (;;) {
        double left = interval - secondsSince(frameStart);
        if (left <= 0.001 || translator.isQuitRequested()) return;
        auto ms = static_cast<int>(left * 1000.0);
        if (!window_.get()) {
            SDL_Delay(static_cast<Uint32>(ms));
            return;
        }
        // Input is handled as it comes; the next step still waits its turn.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms)) translator.handle(event);
    }
}

// Runs before the first frame and again when the translator reports a window change. The scale is
// pixels per point: a window 400 points wide with 800 pixels of output gives 2.
void DesktopProgram::fitOutputToWindow(SdlEventTranslator& translator) {
    if (!backend_) return;
    // First, so that the picture is fitted to the size the window keeps.
    window_.noteSizeChanged();
    Size pixels = backend_->getOutputSize();
    Size points = window_.getSizeInPoints();
    // A window without area keeps the previous scale, which avoids a division by zero.
    if (points.width > 0 && points.height > 0)
        translator.setPixelScale(pixels.width / points.width, pixels.height / points.height);
    Director::getInstance().setOutputSize(pixels);
    // Each change restarts the settling time, so a long drag writes nothing until
    // kWindowSettleSeconds after its last event.
    windowChangedAt_ = SDL_GetPerformanceCounter();
}

// The calls inside the loop pass true and hold a change back until the window has settled; the
// call after the loop passes false, so a change still waiting is not lost.
void DesktopProgram::saveWindowSettingsIfChanged(bool settled) {
    if (!window_.get()) return;
    WindowSettings now = window_.getSettings();
    if (now == savedWindow_) return;
    if (settled && secondsSince(windowChangedAt_) < kWindowSettleSeconds) return;
    // Tried once per change: a store that cannot be written says so once.
    savedWindow_ = now;
    SettingsStore& store = SettingsStore::getInstance();
    now.save(store);
    store.flush();
}

bool DesktopProgram::saveScreenshot() const {
    if (!backend_ || !saveLastFrameAsPng(*backend_, options_.screenshotFile)) {
        logError("pellory: --screenshot %s: no picture was written", options_.screenshotFile.c_str());
        return false;
    }
    return true;
}

// The program is a local, so its destructor has released the backend and the window before the
// caller gets the status.
int runProgram(const ProgramOptions& options, const GameLauncher& launchGame) {
    DesktopProgram program(options);
    return program.run(launchGame);
}
