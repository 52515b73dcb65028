/*
 * Collects the outcomes of bot runs on one level and turns them into a JSON text. The limit and
 * targets are read from the stage once, at construction, and no reference to it is kept. Runs pile
 * up in call order; the JSON builder goes through them once to fill its counts and lists, then has
 * the quantile code sort copies of the values. Saving builds the same text and hands it on as
 * bytes.
 */
#include "autoplay/AutoPlayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "board/Stage.h"
#include "engine/io/AtomicFileWriter.h"

namespace {
// Gives 12 as "12" and 12.5 as "12.50".
std::string number(double value) {
    char text[32];
    // Whole values stay whole; the rest keep two decimals, enough to tell runs apart.
    if (value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string quantiles(const std::vector<double>& values) {
    // No values become JSON null, so they cannot be mistaken for results of 0.
    if (values.empty()) return "null";
    return "{\"min\": " + number(AutoPlayReport::quantile(values, 0)) +
           ", \"p25\": " + number(AutoPlayReport::quantile(values, 0.25)) +
           ", \"median\": " + number(AutoPlayReport::quantile(values, 0.5)) +
           ", \"p75\": " + number(AutoPlayReport::quantile(values, 0.75)) +
           ", \"max\": " + number(AutoPlayReport::quantile(values, 1)) + "}";
}
}  // namespace

// Members are set up in the order the header declares them, and limit reads timeMode, so timeMode
// must stay declared first.
AutoPlayReport::AutoPlayReport(int levelNumber, const Stage& stage, PlayerStyle playerStyle)
    : level(levelNumber),
      player(playerStyle),
      timeMode(stage.getTime() >= 1),
      limit(timeMode ? stage.getTime() : stage.getActionCount()),
      targets{stage.getTarget(), stage.getTarget2(), stage.getTarget3()} {}

void AutoPlayReport::addRun(const Run& run) { runs.push_back(run); }

int AutoPlayReport::getWinCount() const {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const Run& run) { return run.won; }));
}

double AutoPlayReport::quantile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For 10, 20, 30, 40 at 0.25 the position is 0.75: below is 0, above is 1, and the result is
    // 10 + 10 * 0.75 = 17.5.
    double position = fraction * static_cast<double>(values.size() - 1);
    std::size_t below = static_cast<std::size_t>(std::floor(position));
    // At fraction 1 below is already the last index, so above is held there instead of pointing
    // past the end.
    std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

std::string AutoPlayReport::toJson() const {
    int stars[4] = {0, 0, 0, 0};
    int stuck = 0;
    std::vector<double> scores;
    std::vector<double> used;
    std::string scoreList;
    std::string stuckList;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        // Held to 0..3, so an odd star count cannot write outside the array.
        ++stars[std::min(std::max(run.stars, 0), 3)];
        if (run.stuck) {
            ++stuck;
            stuckList += (stuckList.empty() ? "" : ", ") + std::to_string(i);
        }
        scores.push_back(run.score);
        used.push_back(run.used);
        scoreList += (scoreList.empty() ? "" : ", ") + std::to_string(run.score);
    }
    std::string json = "{\n";
    json += "  \"level\": " + std::to_string(level) + ",\n";
    json += std::string("  \"player\": \"") + getPlayerName(player) + "\",\n";
    json += std::string("  \"mode\": \"") + (timeMode ? "time" : "moves") + "\",\n";
    json += "  \"limit\": " + std::to_string(limit) + ",\n";
    json += "  \"targets\": [" + std::to_string(targets[0]) + ", " + std::to_string(targets[1]) + ", " +
            std::to_string(targets[2]) + "],\n";
    json += "  \"runs\": " + std::to_string(runs.size()) + ",\n";
    json += "  \"wins\": " + std::to_string(getWinCount()) + ",\n";
    json += "  \"stuck\": " + std::to_string(stuck) + ",\n";
    json += "  \"stars\": {\"0\": " + std::to_string(stars[0]) + ", \"1\": " + std::to_string(stars[1]) +
            ", \"2\": " + std::to_string(stars[2]) + ", \"3\": " + std::to_string(stars[3]) + "},\n";
    json += "  \"score\": " + quantiles(scores) + ",\n";
    // The key changes with the mode, so a reader of the JSON has to look at "mode" first.
    json += std::string("  \"") + (timeMode ? "seconds" : "moves") + "\": " + quantiles(used) + ",\n";
    json += "  \"scores\": [" + scoreList + "],\n";
    json += "  \"stuckRuns\": [" + stuckList + "]\n";
    json += "}\n";
    return json;
}

bool AutoPlayReport::write(const std::string& path, std::string& error) const {
    std::string json = toJson();
    return AtomicFileWriter::write(path, std::vector<std::uint8_t>(json.begin(), json.end()), error);
}
