#pragma once

// Shuffles `values` in place with lrand48; one of four sweeps is picked at
// random. Fewer than two values are left as they are.
void swapArray(int* values, int count);
