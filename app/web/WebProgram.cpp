#include "app/web/WebProgram.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/GameFrame.h"
#include "app/web/BrowserStorage.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/ContentToCome.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlMediaServices.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/web/WebFontRasterizer.h"
#include "platform/LaunchHook.h"
#include "shell/MainMenuScene.h"

namespace {
// The browser holds frames back in a hidden tab; that time is not play time.
constexpr double kLongestStepMs = 250;
// Written into the first download by the build: the files of the later ones.
constexpr const char* kContentToComeList = "content-to-come.txt";

// The size the page lays the game out for: a phone's screen, or the desktop
// window's shape in a computer's browser.
Size pageFrameSize() {
    int width = EM_ASM_INT({ return Module.pelloryFrame ? Math.round(Module.pelloryFrame.width) : 0; });
    int height = EM_ASM_INT({ return Module.pelloryFrame ? Math.round(Module.pelloryFrame.height) : 0; });
    if (width <= 0 || height <= 0) return gameFrameSize();
    return Size(static_cast<float>(width), static_cast<float>(height));
}

// A page is not left like an app: on the title, where the back key would
// end the game, there is nothing to go back to, so the key does nothing.
bool wouldEndTheGame(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    SDL_Keycode key = event.key.keysym.sym;
    if (key != SDLK_ESCAPE && key != SDLK_AC_BACK && key != SDLK_BACKSPACE) return false;
    Scene* scene = Director::getInstance().getRunningScene();
    return scene && !scene->isTransition() && !scene->getChildren().empty() &&
           dynamic_cast<MainMenuScene*>(scene->getChildren().front());
}

// The console of a released game shows only what went wrong; a page opened
// with ?debug in its address shows the debug lines too.
void logToConsole(LogChannel channel, const std::string& line) {
    static const bool debug = EM_ASM_INT({ return /[?&]debug(=|&|$)/.test(location.search) ? 1 : 0; }) != 0;
    if (channel == LogChannel::SystemError) std::fprintf(stderr, "%s\n", line.c_str());
    else if (debug) std::printf("%s\n", line.c_str());
}

// Tells the page that the game cannot go on, with a line for the player.
void reportFailureToPage(const char* message) {
    logError("%s", message);
    EM_ASM({ if (Module.onGameFailure) Module.onGameFailure(UTF8ToString($0)); }, message);
}
}  // namespace

bool WebProgram::start() {
    setLogSink(logToConsole);
    installSdlMediaServices();
    FontRasterizer::setInstance(std::make_unique<WebFontRasterizer>());
    FileUtils::getInstance().setSearchRoots({PELLORY_WEB_RESOURCES});
    SettingsStore& settings = SettingsStore::getInstance();
    settings.setDataDirectory(kDataFolder);
    settings.setFlushListener(BrowserStorage::save);
    if (!loadContentToCome()) {
        reportFailureToPage("Part of Pellory arrived damaged or incomplete. Check the connection and reload the page.");
        return false;
    }
    // The loop exists before the renderer, which sets its timing to the
    // display's frames.
    emscripten_set_main_loop_arg(runFrame, this, 0, 0);
    if (!openCanvas() || !launchGame()) {
        emscripten_cancel_main_loop();
        reportFailureToPage("The game could not start in this browser.");
        return false;
    }
    lastFrameMs_ = emscripten_get_now();
    return true;
}

bool WebProgram::loadContentToCome() {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(kContentToComeList)) return true;
    std::string error;
    if (ContentToCome::getInstance().load(files.getStringFromFile(kContentToComeList), error)) return true;
    logError("%s: %s", files.fullPathForFilename(kContentToComeList).c_str(), error.c_str());
    return false;
}

void WebProgram::contentArrived() {
    for (const std::string& file : ContentToCome::getInstance().takeArrived()) {
        TextureCache::getInstance().pictureArrived(file);
        AudioEngine::getInstance().soundArrived(file);
    }
    if (waitingForContent_) waitForContent(false);
}

void WebProgram::waitForContent(bool waiting) {
    waitingForContent_ = waiting;
    EM_ASM({ if (Module.onContentWait) Module.onContentWait($0 !== 0); }, waiting ? 1 : 0);
    if (waiting) return;
    // The pictures that came are drawn at once, and the wait is no play time.
    Director::getInstance().setNeedsRedraw();
    lastFrameMs_ = emscripten_get_now();
}

bool WebProgram::openCanvas() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("No video: %s", SDL_GetError());
        return false;
    }
    // Resizable: SDL then keeps the canvas's pixels in step with the size the
    // page gives it, at the screen's pixel density.
    window_ = SDL_CreateWindow("Pellory", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logError("No canvas: %s", SDL_GetError());
        return false;
    }
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createForWindow(window_);
    if (!backend) return false;
    backend_ = backend.get();
    Director& director = Director::getInstance();
    director.setRenderBackend(std::move(backend));
    director.setFrameSize(pageFrameSize());
    director.setHasView(true);
    // A still screen costs a phone's battery nothing: the canvas keeps the
    // last picture drawn.
    director.setSkipUnchangedFrames(true);
    followCanvasSize();
    return true;
}

void WebProgram::followCanvasSize() {
    Size pixels = backend_->getOutputSize();
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    if (pixels.width <= 0 || pixels.height <= 0 || windowW <= 0 || windowH <= 0) return;
    Director::getInstance().setOutputSize(pixels);
    translator_.setPixelScale(pixels.width / static_cast<float>(windowW), pixels.height / static_cast<float>(windowH));
}

void WebProgram::runFrame(void* program) { static_cast<WebProgram*>(program)->frame(); }

void WebProgram::hold(bool held) {
    held_ = held;
    // The step after the hold starts from now.
    lastFrameMs_ = emscripten_get_now();
}

void WebProgram::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followCanvasSize();
        // Input made behind the page's notice is not the player's to the game.
        if (held_ || waitingForContent_ || wouldEndTheGame(event)) continue;
        translator_.handle(event);
    }
    if (held_ || waitingForContent_) return;
    double now = emscripten_get_now();
    double stepMs = std::min(now - lastFrameMs_, kLongestStepMs);
    lastFrameMs_ = now;
    Director& director = Director::getInstance();
    if (director.isEnded()) {
        emscripten_cancel_main_loop();
        return;
    }
    director.step(static_cast<float>(stepMs / 1000.0));
    if (director.getRenderer().getLastFrameStats().waitingPictures > 0) waitForContent(true);
}
