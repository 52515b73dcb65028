#include "app/StopSignals.h"

#include <SDL.h>
#include <signal.h>

#include <initializer_list>

#include "engine/base/StopRequest.h"

namespace {
void onStopSignal(int signal) {
    if (StopRequest::isRequested()) {
        // Asked twice: something is stuck; let the signal do what it does.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    StopRequest::request(signal);
}
}  // namespace

void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}
