/*
 * Checks an in-place shuffle that draws from lrand48. Exact outcomes are tested by forcing the
 * next draw, coverage by many runs from a fixed seed, and the refusal to draw by comparing
 * generator output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "common/RandomControl.h"
#include "common/SwapArray.h"

TEST(SwapArray, TwoValuesSwapExactlyAboveOneHalf) {
    // 1L << 30 is exactly half of lrand48's range of 2^31 and must not swap, so the comparison is
    // strict.
    struct Case {
        long random;
        bool swapped;
    };
    // One step of a float near 0.5 is 2^-24, i.e. 128 in lrand48 units.
    const Case cases[] = {{0, false}, {1L << 30, false}, {(1L << 30) + 128, true}, {0x7FFFFFFF, true}};
    for (const Case& c : cases) {
        int values[2] = {0, 1};
        setNextRandom(c.random);
        swapArray(values, 2);
        EXPECT_EQ(values[0] == 1, c.swapped) << c.random;
    }
}

TEST(SwapArray, KeepsTheValuesAndReachesEveryPlace) {
    srand48(31337);
    for (int count : {3, 7, 8, 10}) {
        std::vector<std::vector<int>> seen(count, std::vector<int>(count, 0));
        for (int run = 0; run < 2000; ++run) {
            std::vector<int> values(count);
            std::iota(values.begin(), values.end(), 0);
            swapArray(values.data(), count);
            // Values start equal to their index, so this counts which value landed where. It must
            // come before the sort, which destroys the order.
            for (int place = 0; place < count; ++place) ++seen[place][values[place]];
            std::sort(values.begin(), values.end());
            for (int i = 0; i < count; ++i) ASSERT_EQ(values[i], i) << "count " << count;
        }
        for (int place = 0; place < count; ++place) {
            for (int value = 0; value < count; ++value) {
                EXPECT_GT(seen[place][value], 0) << "count " << count << ": " << value << " never at " << place;
            }
        }
    }
}

TEST(SwapArray, TooFewValuesAreLeftAloneWithoutDrawing) {
    int one[1] = {5};
    srand48(1);
    long expected = lrand48();
    srand48(1);
    swapArray(one, 1);
    swapArray(one, 0);
    swapArray(nullptr, 7);
    EXPECT_EQ(one[0], 5);
    // Had a call above drawn a number, this would be the seed's second result, not its first.
    EXPECT_EQ(lrand48(), expected);
}
