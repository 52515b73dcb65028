/*
 * Counts effect ids upward and starts over at 1 after the highest usable one.
 */
#include "engine/audio/EffectIdSequence.h"

#include <limits>

unsigned int EffectIdSequence::next() {
    ++last_;
    // Restarting here also keeps the counter from wrapping to 0.
    if (last_ == std::numeric_limits<unsigned int>::max()) last_ = 1;
    return last_;
}
