#pragma once

// Lets pictures of a megabyte or more take mappings of their own, given back
// when freed. Left to itself, the C library's allocator raises this bound to
// the largest block freed so far (the first sprite sheet) and then keeps the
// freed pages of every later picture: megabytes of peak for nothing. Called
// first thing by every program that loads the game, so the benchmarks
// measure what the game does.
void giveLargeBlocksBackWhenFreed();
