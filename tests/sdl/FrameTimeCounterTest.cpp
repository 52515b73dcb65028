/*
 * Checks the frame counter's two views of time: an average over a sliding window, and a total
 * count that keeps growing after old frames leave it.
 */
#include <gtest/gtest.h>

#include "engine/sdl/FrameTimeCounter.h"

TEST(FrameTimeCounter, AveragesOnlyTheRecentFrames) {
    FrameTimeCounter counter;
    EXPECT_EQ(counter.getAverageMs(), 0);
    counter.addFrame(10);
    counter.addFrame(20);
    EXPECT_DOUBLE_EQ(counter.getLastMs(), 20);
    EXPECT_DOUBLE_EQ(counter.getAverageMs(), 15);

    // A full window of 4 ms frames pushes the early slow ones out.
    for (std::size_t i = 0; i < FrameTimeCounter::kWindow; ++i) counter.addFrame(4);
    EXPECT_DOUBLE_EQ(counter.getAverageMs(), 4);
    EXPECT_EQ(counter.getFrameCount(), FrameTimeCounter::kWindow + 2);
    counter.addFrame(124);
    // One 4 gives way to 124, adding 120 spread over the window.
    EXPECT_NEAR(counter.getAverageMs(), 4 + 120.0 / FrameTimeCounter::kWindow, 1e-9);
}
