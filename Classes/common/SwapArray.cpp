/*
 * Reorders an int array purely by swapping, so the values stay the same and only their places
 * change.
 */
#include "common/SwapArray.h"

#include <utility>

#include "engine/base/Random.h"

void swapArray(int* values, int count) {
    // With one value the halves below would be empty and the draws divide by zero.
    if (!values || count < 2) return;
    float x = randomFraction();
    if (count == 2) {
        if (x > 0.5f) std::swap(values[0], values[1]);
        return;
    }
    // With an odd count the upper part is the larger: 5 values give half 2 and rest 3, so indices
    // 0 to 1 and 2 to 4.
    int half = count / 2;
    int rest = count - half;
    if (x < 0.25f) {
        for (int i = 0; i < count; ++i) std::swap(values[i], values[randomBelow(count)]);
    } else if (x < 0.5f) {
        for (int i = 0; i < half; ++i) std::swap(values[i], values[half + randomBelow(rest)]);
    } else if (x < 0.75f) {
        for (int i = half; i < count; ++i) std::swap(values[i], values[randomBelow(half)]);
    } else {
        // Both partners are drawn anew each round, so a value may move several times or not at
        // all.
        for (int n = 0; n < rest; ++n) {
            int a = randomBelow(half);
            int b = half + randomBelow(rest);
            std::swap(values[a], values[b]);
        }
    }
}
