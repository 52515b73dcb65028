/*
 * Keeps the last 120 frame times in a ring with a running sum: frame 121 takes slot 0, after the
 * old value there leaves the sum.
 */
#include "engine/sdl/FrameTimeCounter.h"

void FrameTimeCounter::addFrame(double milliseconds) {
    std::size_t slot = static_cast<std::size_t>(count_ % kWindow);
    if (count_ >= kWindow) sum_ -= recent_[slot];
    recent_[slot] = milliseconds;
    sum_ += milliseconds;
    last_ = milliseconds;
    ++count_;
}

double FrameTimeCounter::getAverageMs() const {
    if (count_ == 0) return 0;
    std::uint64_t n = count_ < kWindow ? count_ : kWindow;
    return sum_ / static_cast<double>(n);
}
