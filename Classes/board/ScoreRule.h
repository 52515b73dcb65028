#pragma once

// What each cut is worth, as the play screen adds it up; the board and the
// bot's planner both ask here.
class ScoreRule {
public:
    ScoreRule() = delete;

    // Every fruit the knife cuts, and every item but a bomb that a held
    // bomb's blast removes.
    static constexpr int kKnifeCut = 9;
    static constexpr int kBlast = 9;

    // Each item of a hand link of `items` items that are not peaches and
    // `peaches` peaches scores these points times the multiplier.
    static constexpr int linkItemPoints(int items, int peaches) { return items + peaches - 2; }
    static constexpr int linkMultiplier(int peaches) { return peaches + 1; }
    // The whole link of `length` items, `peaches` of them peaches.
    static constexpr int linkPoints(int length, int peaches) {
        return length * linkItemPoints(length - peaches, peaches) * linkMultiplier(peaches);
    }
};
