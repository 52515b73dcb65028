#pragma once

#include <cstdint>

// Counts every call of the global operator new in the program that links
// support/AllocationCounter.cpp (all the game benchmarks do).
namespace allocations {
std::uint64_t count();
std::uint64_t bytes();
}  // namespace allocations
