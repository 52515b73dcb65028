/*
 * Narrows the shared planner's search and adds chance to the choice between its results. Each plan
 * draws a field of view and a length limit, looks for a link inside them, then weighs it against
 * straight lines and special items. The order and number of random draws are part of the outcome:
 * an added or moved draw changes later moves of a run with the same seed.
 */
#include "autoplay/CasualPlanner.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "engine/base/Random.h"

CasualPlanner::CasualPlanner(const Board& board, float timeLeft) : planner_(board, timeLeft) {
    planner_.setPeachReach(kPeachReach);
}

MovePlanner::Move CasualPlanner::plan() {
    MovePlanner::LinkScope scope;
    scope.cells = glance();
    scope.maxLength = kShortestWanted + randomBelow(kLongestLink - kShortestWanted + 1);
    MovePlanner::Move seen = planner_.planLink(scope);
    // Seeing nothing where it looked, it looks over the rest of the board.
    if (seen.kind == MovePlanner::Kind::None) {
        // Every bit set means every cell; the drawn length limit stays in force.
        scope.cells = ~std::uint64_t(0);
        seen = planner_.planLink(scope);
    }
    MovePlanner::Move link = MovePlanner::better(seen, planner_.planStraightLink());
    MovePlanner::Move special = MovePlanner::better(planner_.planKnife(), planner_.planBomb());
    if (special.kind == MovePlanner::Kind::None) return link;
    if (link.kind == MovePlanner::Kind::None) return special;
    // Drawn only when both a link and a special exist. Even then the special must be worth more
    // than the link.
    bool tempted = randomFraction() < kSpecialChance;
    return tempted && special.value > link.value ? special : link;
}

std::uint64_t CasualPlanner::glance() const {
    struct Place {
        int partners;
        long draw;
        int row;
        int column;
    };
    std::vector<Place> places;
    for (int row = 0; row < planner_.getRows(); ++row)
        for (int column = 0; column < planner_.getColumns(); ++column) {
            int partners = planner_.countLinkPartners(row, column);
            // The tie-breaking number is drawn once per place, because a comparison that drew
            // afresh would give the sort no consistent order.
            if (partners > 0) places.push_back({partners, lrand48(), row, column});
        }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.partners != b.partners ? a.partners > b.partners : a.draw < b.draw;
    });
    std::uint64_t seen = 0;
    int glances = std::min(kGlances, static_cast<int>(places.size()));
    for (int i = 0; i < glances; ++i)
        for (int row = places[i].row - kSight; row <= places[i].row + kSight; ++row)
            for (int column = places[i].column - kSight; column <= places[i].column + kSight; ++column)
                if (row >= 0 && row < planner_.getRows() && column >= 0 && column < planner_.getColumns())
                    seen |= std::uint64_t(1) << (row * planner_.getColumns() + column);
    return seen;
}

float CasualPlanner::drawThinkSeconds() {
    return kLeastThinkSeconds + (kMostThinkSeconds - kLeastThinkSeconds) * randomFraction();
}

void CasualPlanner::slip(MovePlanner::Move& move) {
    // A link of the least length would stop being one if shortened, so it returns before any
    // random draw.
    if (move.kind != MovePlanner::Kind::Link || static_cast<int>(move.path.size()) <= Board::kDefaultMinLinkLength) return;
    if (randomFraction() < kSlipChance) move.path.pop_back();
}
