#pragma once

#include <csignal>

// A request from outside the game (SIGINT, SIGTERM, SIGHUP) to end the program at the
// next frame, where no save is half written. The loops that step frames ask
// for it; a signal handler may make it.
class StopRequest {
public:
    // Safe to call from a signal handler.
    static void request(int signal) noexcept { signal_ = signal; }
    static bool isRequested() noexcept { return signal_ != 0; }
    // The signal that asked, or 0.
    static int getSignal() noexcept { return signal_; }

private:
    static volatile std::sig_atomic_t signal_;
};
