#pragma once

#include "autoplay/PlayerStyle.h"

class AutoPlayReport;
class IAutoPlayListener;

// Plays one level with the bot again and again, each run on a fresh play
// screen from a seed of its own, stepping the director by a fixed 1/60 s,
// and gathers the results. The engine and the shared resources must be up.
class AutoPlaySession {
public:
    static constexpr float kFrameDt = 1.0f / 60;
    // A board that offers nothing for this long will not change any more.
    static constexpr float kStuckSeconds = 5;
    // No run of any level lasts this long; one that does is cut short.
    static constexpr float kRunLimitSeconds = 1800;

    explicit AutoPlaySession(int level, PlayerStyle style = PlayerStyle::Expert,
                             IAutoPlayListener* listener = nullptr);

    // Runs 0 to runs - 1; run i draws from srand48(i), so a report comes out
    // the same every time. False when the level cannot be played, or when
    // a stop is requested (the run it cuts short is left out).
    bool play(int runs, AutoPlayReport& report);

private:
    bool playRun(int run, AutoPlayReport& report);

    int level;
    PlayerStyle style;
    IAutoPlayListener* listener;
};
