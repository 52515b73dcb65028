#pragma once

// Whole processes side by side, from fork to exit: `pellory --headless
// --frames 1 --fixed-dt`, then the same run on to the frame in which the
// title takes taps (`--frames <titleFrames>`), and bench_plain_decode, the
// yardstick; which of the program and the yardstick goes first alternates,
// so that a busy moment weighs on both. Prints each pair and the medians:
// wall time, CPU time, peak resident memory, the time to the program's last
// frame, and the median of the pairs' ratios. Returns the exit status.
int runProcessPairs(const char* self, int pairs, int titleFrames);
