#include "app/DesktopProgram.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/CountingRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/sdl/DesktopServices.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace {
constexpr double kFixedDt = 1.0 / 60.0;

double secondsSince(std::uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void enterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void enterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}
}  // namespace

DesktopProgram::~DesktopProgram() {
    Director& director = Director::getInstance();
    director.reset();
    // Textures still held elsewhere see that their backend is gone.
    director.setRenderBackend(nullptr);
    backend_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopProgram::openOutput() {
    Director& director = Director::getInstance();
    if (options_.headless && options_.screenshotFile.empty()) {
        // Nobody looks at these frames: count them instead of drawing them.
        director.setRenderBackend(std::make_unique<CountingRenderBackend>());
        director.setFrameSize(Size(kWindowWidth, kWindowHeight));
        director.setHasView(true);
        return true;
    }
    std::unique_ptr<SdlRenderBackend> backend;
    if (options_.headless) {
        backend = SdlRenderBackend::createOffscreen(kWindowWidth, kWindowHeight);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError("No display: %s (try --headless)", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow("Pellory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                   kWindowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            logError("No window: %s", SDL_GetError());
            return false;
        }
        setWindowIcon();
        backend = SdlRenderBackend::createForWindow(window_);
    }
    if (!backend) return false;
    backend->setKeepLastFrame(!options_.screenshotFile.empty());
    Size pixels = backend->getOutputSize();
    backend_ = backend.get();
    director.setRenderBackend(std::move(backend));
    director.setFrameSize(pixels);
    director.setHasView(true);
    return true;
}

void DesktopProgram::setWindowIcon() {
    std::string path = FileUtils::getInstance().fullPathForFilename("icon.png");
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool DesktopProgram::prepareInput() {
    if (!options_.scriptFile.empty()) {
        std::vector<InputScriptEvent> events;
        std::string error;
        if (!InputScript::load(options_.scriptFile, events, error)) {
            logError("pellory: --script %s: %s", options_.scriptFile.c_str(), error.c_str());
            return false;
        }
        player_ = std::make_unique<InputScriptPlayer>(std::move(events));
    }
    if (!options_.recordFile.empty()) {
        if (!recorder_.open(options_.recordFile)) return false;
        input_.setObserver([this](const InputScriptEvent& event) { recorder_.record(event); });
    }
    return true;
}

int DesktopProgram::run(const GameLauncher& launchGame) {
    if (!prepareInput()) return 2;
    // Headless runs make no sound unless the environment asks for a device.
    if (options_.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    installDesktopServices();
    if (!options_.dataDir.empty()) SettingsStore::getInstance().setDataDirectory(options_.dataDir);
    if (!openOutput()) return 1;
    if (!launchGame(options_)) {
        logError("pellory: the game could not start");
        return 1;
    }
    runFrames();
    logDebug("%llu frames, %.2f ms a frame on average", static_cast<unsigned long long>(frameTimes_.getFrameCount()),
             frameTimes_.getAverageMs());
    if (!options_.screenshotFile.empty() && !saveScreenshot()) return 1;
    return 0;
}

void DesktopProgram::runFrames() {
    Director& director = Director::getInstance();
    SdlEventTranslator translator(input_);
    if (window_) {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        const Size& pixels = director.getFrameSize();
        if (windowW > 0 && windowH > 0)
            translator.setPixelScale(pixels.width / static_cast<float>(windowW),
                                     pixels.height / static_cast<float>(windowH));
    }
    translator.setLifeCycle(enterBackground, enterForeground);

    std::uint64_t lastStep = SDL_GetPerformanceCounter();
    for (std::uint64_t frame = 0; options_.frames == 0 || frame < options_.frames; ++frame) {
        std::uint64_t frameStart = SDL_GetPerformanceCounter();
        input_.setFrame(frame);
        if (window_) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) translator.handle(event);
        }
        if (translator.isQuitRequested() || director.isEnded() || StopRequest::isRequested()) break;
        if (player_) player_->playUntil(frame, input_);

        double dt = options_.fixedDt ? kFixedDt : secondsSince(lastStep);
        lastStep = SDL_GetPerformanceCounter();
        if (director.isAnimating()) {
            // Offscreen with a known length, only the last frame is looked at.
            if (!window_ && options_.frames > 0) director.setDrawingEnabled(frame + 1 == options_.frames);
            director.step(static_cast<float>(dt));
            frameTimes_.addFrame(secondsSince(frameStart) * 1000.0);
        }
        // Headless runs with a fixed step go as fast as they can.
        if (!(options_.headless && options_.fixedDt)) waitForNextFrame(frameStart);
    }
}

void DesktopProgram::waitForNextFrame(std::uint64_t frameStart) const {
    double interval = Director::getInstance().getAnimationInterval();
    // A stopped frame loop (in the background) only waits for events.
    if (!Director::getInstance().isAnimating()) interval = 0.1;
    double left = interval - secondsSince(frameStart);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

bool DesktopProgram::saveScreenshot() const {
    if (!backend_ || !backend_->savePng(options_.screenshotFile)) {
        logError("pellory: --screenshot %s: no picture was written", options_.screenshotFile.c_str());
        return false;
    }
    return true;
}

int runProgram(const ProgramOptions& options, const GameLauncher& launchGame) {
    DesktopProgram program(options);
    return program.run(launchGame);
}
