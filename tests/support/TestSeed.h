#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The seed of a test's random draws: fixed, so that a failure can be run
// again as it was; PELLORY_TEST_SEED tries another. The test's output names it.
inline unsigned testSeed(unsigned fixed) {
    const char* chosen = std::getenv("PELLORY_TEST_SEED");
    const unsigned seed = chosen && *chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : fixed;
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    std::printf("random draws from seed %u (PELLORY_TEST_SEED=%u replays them)\n", seed, seed);
    return seed;
}
