#pragma once

#include <string>
#include <vector>

#include "autoplay/PlayerStyle.h"

class Stage;

// What the bot's runs of one level came to, written as a JSON summary: the
// player, the level's mode, limit and targets, the wins, how many runs reached each star
// count, the quantiles of the scores and of the seconds or moves used, and
// every run's score (with the runs whose board stuck), for tuning.
class AutoPlayReport {
public:
    struct Run {
        int score = 0;
        int stars = 0;
        bool won = false;
        // The board held nothing to play and nothing was going to change it:
        // the run stopped there.
        bool stuck = false;
        // Seconds on the clock or moves, by the level's mode.
        float used = 0;
    };

    AutoPlayReport(int level, const Stage& stage, PlayerStyle player = PlayerStyle::Expert);

    void addRun(const Run& run);
    const std::vector<Run>& getRuns() const { return runs; }
    int getWinCount() const;

    // The value below which `fraction` of the sorted values lie, read
    // between neighbours (0 gives the least, 1 the greatest).
    static double quantile(std::vector<double> values, double fraction);

    std::string toJson() const;
    // Whole or not at all; false with the reason in `error`.
    bool write(const std::string& path, std::string& error) const;

private:
    int level;
    PlayerStyle player;
    bool timeMode;
    int limit;
    int targets[3];
    std::vector<Run> runs;
};
