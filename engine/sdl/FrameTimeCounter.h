#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// How long frames take to make (the work, not the wait for the next one):
// the last one and the average of the recent ones, in milliseconds. The
// program feeds it; benchmarks and logs read it.
class FrameTimeCounter {
public:
    static constexpr std::size_t kWindow = 120;

    void addFrame(double milliseconds);
    double getLastMs() const { return last_; }
    // Over the last kWindow frames (fewer at the start); 0 before any.
    double getAverageMs() const;
    std::uint64_t getFrameCount() const { return count_; }

private:
    std::array<double, kWindow> recent_{};
    double sum_ = 0;
    double last_ = 0;
    std::uint64_t count_ = 0;
};
