#pragma once

#include <cstdlib>

// The one random sequence everything draws from: lrand48, which nothing
// seeds, so every run draws the same numbers and a test may pin them with
// srand48.

// Uniform in [0, 1): the draw over 2^31, in single precision.
inline float randomFraction() { return static_cast<float>(lrand48()) / 2147483648.0f; }

// An index in [0, n), n > 0: the draw modulo n.
inline int randomBelow(int n) { return static_cast<int>(lrand48() % n); }
