/*
 * Keeps a global pointer to the registered application and checks the frame interval before
 * storing it.
 */
#include "engine/base/Application.h"

#include <cmath>

#include "engine/base/Log.h"

namespace {
Application* s_instance = nullptr;
}  // namespace

Application::Application() {
    if (s_instance) {
        logError("A second application was created; the first stays the instance");
        return;
    }
    s_instance = this;
}

Application::~Application() {
    // Destroying a second application must not unregister the first.
    if (s_instance == this) s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

void Application::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too; isfinite
    // then catches infinity.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        logError("Animation interval must be a positive number of seconds, not %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}
