/*
 * Sorts SDL events by type and passes them to DesktopInput as touches and keys, or to callbacks
 * for life cycle and window changes. Positions are first brought to output pixels, then to design
 * coordinates by the Director. fingers_ links SDL's finger ids to touch ids from finger down to
 * finger up, and going to the background empties it. A quit request is only noted here; the owner
 * has to poll for it.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include "engine/base/Application.h"
#include "engine/scene/Director.h"
#include "engine/sdl/DesktopInput.h"

void SdlEventTranslator::setPixelScale(float sx, float sy) {
    pixelScaleX_ = sx;
    pixelScaleY_ = sy;
}

void SdlEventTranslator::tellApplicationItEnteredBackground() {
    // Events can arrive while no Application exists; they are then ignored.
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void SdlEventTranslator::tellApplicationItWillEnterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

// An empty function silences that notice, since it is tested before each call.
void SdlEventTranslator::setLifeCycle(std::function<void()> enteredBackground,
                                      std::function<void()> willEnterForeground) {
    enteredBackground_ = std::move(enteredBackground);
    willEnterForeground_ = std::move(willEnterForeground);
}

void SdlEventTranslator::setWindowHandlers(std::function<void()> sizeChanged, std::function<void()> toggleFullscreen) {
    sizeChanged_ = std::move(sizeChanged);
    toggleFullscreen_ = std::move(toggleFullscreen);
}

KeyCode SdlEventTranslator::keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        case SDLK_HOME:
        case SDLK_AC_HOME: return KeyCode::Home;
        default: return KeyCode::None;
    }
}

Point SdlEventTranslator::toDesign(float pixelX, float pixelY) const {
    return Director::getInstance().convertToDesign(Point(pixelX, pixelY));
}

void SdlEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers come as finger events; their mouse copies are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Mouse positions are in window points: x 100 at a pixel scale of 2 is output pixel
            // 200.
            Point p = toDesign(static_cast<float>(event.button.x) * pixelScaleX_,
                               static_cast<float>(event.button.y) * pixelScaleY_);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input_.touchDown(0, p);
            else
                input_.touchUp(0, p);
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, which has no touch to move.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            input_.touchMove(0, toDesign(static_cast<float>(event.motion.x) * pixelScaleX_,
                                         static_cast<float>(event.motion.y) * pixelScaleY_));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        default: break;
    }
}

void SdlEventTranslator::handleKey(const SDL_KeyboardEvent& event) {
    // Holding a key makes SDL send more key downs; only the first counts as a press.
    if (event.repeat) return;
    SDL_Keycode sym = event.keysym.sym;
    bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    bool fullscreenKey = sym == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT));
    if (fullscreenKey) {
        if (event.type == SDL_KEYDOWN && toggleFullscreen_) toggleFullscreen_();
        // The release is swallowed as well, so neither half of the shortcut goes on to the input.
        // Enter without Alt does not come here and is dropped below as a key without a code.
        return;
    }
    KeyCode key = keyCodeFor(sym);
    if (key == KeyCode::None) return;
    if (event.type == SDL_KEYDOWN)
        input_.keyPressed(key);
    else
        input_.keyReleased(key);
}

void SdlEventTranslator::handleFinger(const SDL_TouchFingerEvent& event) {
    // Finger positions come as fractions of the window.
    Size output = Director::getInstance().getOutputSize();
    // Multiplying by the output size gives pixels directly, so the pixel scale is not applied: 0.5
    // of a 1080 pixel width is 540.
    Point p = toDesign(event.x * output.width, event.y * output.height);
    if (event.type == SDL_FINGERDOWN) {
        // The lowest id no other touch holds, so that on a touch screen the
        // first finger is touch 0, the one the game follows.
        auto taken = [this](int id) {
            // Asks the input too, because a touch may be held by something other than a finger,
            // such as the mouse holding touch 0. With fingers on 0 and 1, lifting the first frees
            // 0, and the next finger down gets 0 rather than 2.
            if (input_.isTouchDown(id)) return true;
            for (const auto& entry : fingers_)
                if (entry.second == id) return true;
            return false;
        };
        int id = 0;
        while (taken(id)) ++id;
        fingers_[event.fingerId] = id;
        input_.touchDown(id, p);
        return;
    }
    auto it = fingers_.find(event.fingerId);
    // A finger still on the screen when the program went to the background is no longer known; its
    // later motion and release are ignored, as its touch was already cancelled.
    if (it == fingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        input_.touchMove(it->second, p);
    } else {
        input_.touchUp(it->second, p);
        // Frees the touch id for the next finger.
        fingers_.erase(it);
    }
}

void SdlEventTranslator::handleWindow(const SDL_WindowEvent& event) {
    // Whatever happened to the window, its picture may be gone.
    Director::getInstance().setNeedsRedraw();
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
        // SDL sends this for changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (sizeChanged_) sizeChanged_();
            break;
        default: break;
    }
}

void SdlEventTranslator::enterBackground() {
    // Minimising can also lose the focus, which brings two events; the flag lets one notice
    // through. Coming back works the same way.
    if (inBackground_) return;
    inBackground_ = true;
    // Touches end before the application hears of the background, so it does not go there with a
    // finger still down. fingers_ must be emptied along with them, or its entries would keep their
    // touch ids taken.
    input_.cancelAllTouches();
    fingers_.clear();
    if (enteredBackground_) enteredBackground_();
}

void SdlEventTranslator::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (willEnterForeground_) willEnterForeground_();
}
