#pragma once

#include <cstdint>
#include <cstdlib>

// Sets the lrand48 state so that its next result is `value` (0 to 2^31 - 1),
// by stepping the generator's recurrence back one step.
inline void setNextRandom(long value) {
    const std::uint64_t mask = (std::uint64_t(1) << 48) - 1;
    const std::uint64_t a = 0x5DEECE66DULL;
    const std::uint64_t c = 0xB;
    std::uint64_t inverse = 1;  // Newton's iteration for a^-1 mod 2^48
    for (int i = 0; i < 6; ++i) inverse = inverse * (2 - a * inverse) & mask;
    std::uint64_t next = (static_cast<std::uint64_t>(value) << 17) & mask;
    std::uint64_t state = (next - c) * inverse & mask;
    unsigned short seed[3] = {static_cast<unsigned short>(state), static_cast<unsigned short>(state >> 16),
                              static_cast<unsigned short>(state >> 32)};
    seed48(seed);
}
