#pragma once

// Hands out effect ids. Skips 0 (nothing played) and the all-ones value,
// which callers that keep ids in a signed int use as "none".
class EffectIdSequence {
public:
    unsigned int next();

private:
    unsigned int last_ = 0;
};
