/*
 * Copies a board into flat squares and searches that copy for the most valuable link, knife or
 * bomb move. Each search gives its best move a value on one common scale of points, so the moves
 * can be compared directly. The link searches grow and shrink a single shared path, with its mask
 * and counters, so every cell pushed must be popped before the next search. The copy does not
 * follow the board, and it keeps pointers to the items, so a planner serves one board position and
 * a new position needs a new planner.
 */
#include "autoplay/MovePlanner.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/Board.h"
#include "board/Hourglass.h"
#include "board/Item.h"
#include "board/ItemType.h"
#include "board/LinkRule.h"

namespace {
constexpr int kMinLink = Board::kDefaultMinLinkLength;
// Remaining life at or above this counts as full when an hourglass is valued.
constexpr float kHourglassLife = 30;
// The four sides without diagonals: the cells where a link cracks ice and where a peach meets an
// hourglass.
const int kSideRows[4] = {-1, 0, 1, 0};
const int kSideColumns[4] = {0, -1, 0, 1};

// The index must be 0 to 63; the 64-bit one keeps shifts past 31 valid.
std::uint64_t bit(int index) { return std::uint64_t(1) << index; }

// Any move beats none, even one judged to cost more than it brings: a
// move still changes the board, doing nothing does not.
bool beats(MovePlanner::Kind kind, float value, const MovePlanner::Move& best) {
    // A tie keeps the earlier move, so the order of the searches decides between equals.
    return kind != MovePlanner::Kind::None && (best.kind == MovePlanner::Kind::None || value > best.value);
}
}  // namespace

MovePlanner::MovePlanner(const Board& board, float secondsLeft)
    : rows(board.getRows()), columns(board.getColumns()), timeLeft(secondsLeft) {
    // The cell masks hold 64 cells (the play screen's board has 49); a
    // larger board gets no moves.
    if (rows * columns > 64) rows = columns = 0;
    // With rows and columns at 0 there are no squares, so every search loop ends at once and gives
    // kind None.
    squares.resize(static_cast<std::size_t>(rows * columns));
    hits.assign(squares.size(), 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Square& square = squares[indexOf(row, column)];
            const Item* item = board.getItem(row, column);
            // An empty cell keeps the defaults: no item, and every flag false.
            if (!item) continue;
            square.item = item;
            square.kind = item->getItemType();
            square.linkable = LinkRule::isLinkable(item) && item->isAvailable();
            square.cuttable = item->canBeCutted();
            square.peach = item->isPeach();
            square.knife = item->isKnife();
            square.bomb = item->isBomb();
            square.hourglass = item->isHourglass();
            square.frozen = item->getFrozenLevel();
            if (square.hourglass) {
                square.life = static_cast<const Hourglass*>(item)->getLifeTime();
                // saveValue reads timeLeft, which the initialiser list has already set. On a level
                // played by moves this stays 0, which switches off the hourglass terms in the link
                // and bomb values.
                greatestSave = std::max(greatestSave, saveValue(square));
            }
        }
}

template <class Visit>
void MovePlanner::forEachNeighbour(int index, const int* rowOffsets, const int* columnOffsets, int count,
                                   Visit&& visit) const {
    Cell cell = cellOf(index);
    for (int k = 0; k < count; ++k) {
        int row = cell.row + rowOffsets[k];
        int column = cell.column + columnOffsets[k];
        if (isInside(row, column)) visit(indexOf(row, column));
    }
}

template <class Visit>
void MovePlanner::forEachLinkNeighbour(int index, Visit&& visit) const {
    forEachNeighbour(index, LinkRule::kRowOffsets, LinkRule::kColumnOffsets, LinkRule::kNeighbourCount, visit);
}

template <class Visit>
void MovePlanner::forEachSideNeighbour(int index, Visit&& visit) const {
    forEachNeighbour(index, kSideRows, kSideColumns, 4, visit);
}

// On equal values a link wins over a knife, and either over a bomb. better returns a reference to
// one of its arguments; the temporaries live until the end of this expression, and the result is
// copied out before that.
MovePlanner::Move MovePlanner::plan() { return better(better(planLink(), planKnife()), planBomb()); }

const MovePlanner::Move& MovePlanner::better(const Move& a, const Move& b) {
    return beats(b.kind, b.value, a) ? b : a;
}

// ---- Hand links ------------------------------------------------------------

MovePlanner::Move MovePlanner::planLink() { return planLink(LinkScope()); }

MovePlanner::Move MovePlanner::planLink(const LinkScope& linkScope) {
    scope = linkScope;
    Move best;
    int starts = 0;
    for (int index = 0; index < static_cast<int>(squares.size()); ++index)
        starts += squares[index].linkable && (scope.cells & bit(index));
    // Also keeps the division below from dividing by zero. With 40 starts each gets 200000 / 40 =
    // 5000 steps; what one start leaves unused is not passed on.
    if (starts > 0) {
        // Every start gets its share, so a crowded corner cannot starve the rest.
        int share = kSearchBudget / starts;
        for (int index = 0; index < static_cast<int>(squares.size()); ++index) {
            if (!squares[index].linkable || !(scope.cells & bit(index))) continue;
            budget = share;
            // The start goes on the path before the search and comes off after it, so each start
            // begins with an empty path and clean counters.
            pushLinkCell(index);
            extendLink(squares[index].kind, best);
            popLinkCell();
        }
    }
    // The scope is this search's alone: later searches and counts see the
    // whole board.
    scope = LinkScope();
    return best;
}

MovePlanner::Move MovePlanner::planStraightLink() {
    Move best;
    // Right, up, up-right and up-left: each line is walked from both ends by
    // starting at every cell.
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int index = 0; index < static_cast<int>(squares.size()); ++index) {
        if (!squares[index].linkable) continue;
        for (const auto& step : steps) {
            // Starts afresh for each direction, because joining cells can change the kind the link
            // goes on with.
            const ItemType* kind = squares[index].kind;
            pushLinkCell(index);
            Cell cell = cellOf(index);
            for (int row = cell.row + step[0], column = cell.column + step[1]; isInside(row, column);
                 row += step[0], column += step[1]) {
                int next = indexOf(row, column);
                if (!mayJoin(next, kind)) break;
                kind = LinkRule::kindAfter(kind, squares[next].item);
                pushLinkCell(next);
                // Every length from the minimum up is offered, since a longer link is not always
                // worth more: a peach in it can cost more than it adds.
                if (static_cast<int>(path.size()) >= kMinLink) offerLink(best);
            }
            while (!path.empty()) popLinkCell();
        }
    }
    return best;
}

int MovePlanner::countLinkPartners(int row, int column) const {
    if (!isInside(row, column) || !squares[indexOf(row, column)].linkable) return 0;
    int index = indexOf(row, column);
    // Between searches the path is empty and the scope covers the whole board, so only the link
    // rule limits this count.
    return onwardChoices(index, squares[index].kind);
}

void MovePlanner::offerLink(Move& best) const {
    float value = static_cast<float>(linkPoints(static_cast<int>(path.size()), peaches)) +
                  kCrackValue * static_cast<float>(cracks);
    // Each peach used is charged a fifth of the greatest save: with 100 at stake, two peaches cost
    // 40. Skipping this when nothing is at stake also spares the costly settling of the columns.
    if (greatestSave > 0) value += hourglassValue(onPath) - kPeachReserve * greatestSave * static_cast<float>(peaches);
    if (!beats(Kind::Link, value, best)) return;
    best.kind = Kind::Link;
    best.value = value;
    best.path.clear();
    for (int index : path) best.path.push_back(cellOf(index));
}

// Depth-first search from the end of the path: offers the link as it stands, then tries each cell
// that may follow. Each call costs one step of the budget.
void MovePlanner::extendLink(const ItemType* kind, Move& best) {
    --budget;
    int length = static_cast<int>(path.size());
    if (length >= kMinLink) offerLink(best);
    if (scope.maxLength > 0 && length >= scope.maxLength) return;
    std::array<std::pair<int, int>, LinkRule::kNeighbourCount> choices;
    int count = 0;
    forEachLinkNeighbour(path.back(), [&](int index) {
        // Ways on are counted with the kind the link would have after taking this cell, not the
        // present one. Equal counts keep the order of the neighbour offsets, so the search runs
        // the same every time.
        if (mayJoin(index, kind))
            choices[count++] = {onwardChoices(index, LinkRule::kindAfter(kind, squares[index].item)), index};
    });
    // Cells with the fewest ways on first: long paths turn up early, which
    // matters once the budget runs out.
    std::stable_sort(choices.begin(), choices.begin() + count,
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    // When the budget runs out the loops stop, but each level still pops its own cell, so the path
    // is whole again on return.
    for (int i = 0; i < count && budget > 0; ++i) {
        int index = choices[i].second;
        pushLinkCell(index);
        extendLink(LinkRule::kindAfter(kind, squares[index].item), best);
        popLinkCell();
    }
}

bool MovePlanner::mayJoin(int index, const ItemType* kind) const {
    const Square& square = squares[index];
    return square.linkable && !(onPath & bit(index)) && (scope.cells & bit(index)) &&
           LinkRule::joins(kind, square.item);
}

int MovePlanner::onwardChoices(int index, const ItemType* kind) const {
    int count = 0;
    forEachLinkNeighbour(index, [&](int next) {
        if (next != index && mayJoin(next, kind)) ++count;
    });
    return count;
}

void MovePlanner::pushLinkCell(int index) {
    path.push_back(index);
    onPath |= bit(index);
    peaches += squares[index].peach;
    forEachSideNeighbour(index, [&](int neighbour) {
        // Only as many hits count as the cell has layers of ice. At frozen 2 the first and second
        // hit add a crack and the third does not; at frozen 0 none does.
        if (++hits[neighbour] <= squares[neighbour].frozen) ++cracks;
    });
}

void MovePlanner::popLinkCell() {
    int index = path.back();
    forEachSideNeighbour(index, [&](int neighbour) {
        // The exact reverse of the push: the count is compared before it is lowered. At frozen 2,
        // going from 3 to 2 takes nothing back, while 2 to 1 and 1 to 0 each take back a crack.
        if (hits[neighbour]-- <= squares[neighbour].frozen) --cracks;
    });
    peaches -= squares[index].peach;
    onPath &= ~bit(index);
    path.pop_back();
}

// ---- Knives ------------------------------------------------------------------

std::vector<int> MovePlanner::knifeLeg(int index, int rowStep, int columnStep) const {
    std::vector<int> leg;
    Cell cell = cellOf(index);
    for (int row = cell.row + rowStep, column = cell.column + columnStep; isInside(row, column);
         row += rowStep, column += columnStep) {
        const Square& square = squares[indexOf(row, column)];
        // Empty cells do not stop the knife; they join the leg but are not counted as cuts.
        if (square.item && (!square.cuttable || square.bomb)) break;
        leg.push_back(indexOf(row, column));
    }
    return leg;
}

MovePlanner::Move MovePlanner::planKnife() const {
    Move best;
    // Ice does not hold a knife or a bomb in the finger, only in a link.
    for (int index = 0; index < static_cast<int>(squares.size()); ++index) {
        if (!squares[index].knife) continue;
        // Along the row, then along the column: both ways from the knife.
        const int steps[2][2] = {{0, 1}, {1, 0}};
        for (const auto& step : steps) {
            std::vector<int> back = knifeLeg(index, -step[0], -step[1]);
            std::vector<int> ahead = knifeLeg(index, step[0], step[1]);
            int cut = 0;
            for (int cell : back) cut += squares[cell].item != nullptr;
            for (int cell : ahead) cut += squares[cell].item != nullptr;
            float value = static_cast<float>(kKnifePoints * cut);
            // Without the test for 0, a knife with nothing to cut would still beat having no move.
            if (cut == 0 || !beats(Kind::Knife, value, best)) continue;
            // Out to the far end of one leg, back over the cut cells and on
            // to the end of the other; an empty first leg is skipped.
            if (back.empty()) std::swap(back, ahead);
            Move move;
            move.kind = Kind::Knife;
            move.value = value;
            move.path.push_back(cellOf(index));
            for (int cell : back) move.path.push_back(cellOf(cell));
            if (!ahead.empty()) {
                // The far end is already on the path, so the way back starts one cell before it. A
                // knife in column 2 with legs 1, 0 and 3, 4 goes 2, 1, 0, 1, 2, 3, 4.
                for (int i = static_cast<int>(back.size()) - 2; i >= 0; --i) move.path.push_back(cellOf(back[i]));
                move.path.push_back(cellOf(index));
                for (int cell : ahead) move.path.push_back(cellOf(cell));
            }
            best = move;
        }
    }
    return best;
}

// ---- Bombs -------------------------------------------------------------------

MovePlanner::Move MovePlanner::planBomb() const {
    Move best;
    for (int index = 0; index < static_cast<int>(squares.size()); ++index) {
        if (!squares[index].bomb) continue;
        // A blast sets off every bomb in its row and column, and theirs in turn.
        std::uint64_t fired = bit(index);
        std::uint64_t cleared = 0;
        // Bombs whose blast is still to be followed. Each is marked in fired before it is added,
        // so none is added twice and the loop ends.
        std::vector<int> pending{index};
        while (!pending.empty()) {
            Cell centre = cellOf(pending.back());
            pending.pop_back();
            for (int i = 0; i < rows * columns; ++i) {
                Cell cell = cellOf(i);
                if (cell.row != centre.row && cell.column != centre.column) continue;
                cleared |= bit(i);
                if (squares[i].bomb && !(fired & bit(i))) {
                    fired |= bit(i);
                    pending.push_back(i);
                }
            }
        }
        // Cells are counted from the mask, so an item reached by two blasts scores once. The bombs
        // themselves score nothing.
        int points = 0;
        for (int i = 0; i < rows * columns; ++i)
            if ((cleared & bit(i)) && squares[i].item && !squares[i].bomb) points += kBlastPoints;
        float value = static_cast<float>(points);
        if (greatestSave > 0) value += hourglassValue(cleared);
        if (!beats(Kind::Bomb, value, best)) continue;
        best.kind = Kind::Bomb;
        best.value = value;
        best.path.assign(1, cellOf(index));
    }
    return best;
}

// ---- Hourglasses -------------------------------------------------------------

float MovePlanner::saveValue(const Square& hourglass) const {
    if (timeLeft < 0) return 0;
    // An hourglass that outlasts the clock loses nothing. With 60 seconds left and a life of 15,
    // lost is 45, low is 0.5 and the value is 10 * 45 * 0.625 = 281.25.
    float lost = std::max(timeLeft - hourglass.life, 0.0f);
    float low = 1 - std::min(std::max(hourglass.life / kHourglassLife, 0.0f), 1.0f);
    return kPointsPerSecond * lost * (0.25f + 0.75f * low);
}

bool MovePlanner::isWithinPeachReach(int from, int to) const {
    if (peachReach < 0) return true;
    Cell a = cellOf(from);
    Cell b = cellOf(to);
    // The larger of the row and column distances, so a diagonal step counts as one: 2 rows and 1
    // column apart is 2.
    return std::max(std::abs(a.row - b.row), std::abs(a.column - b.column)) <= peachReach;
}

float MovePlanner::hourglassValue(std::uint64_t removed) const {
    float value = 0;
    // Where the items left standing come to rest once each column closes its
    // gaps; the new items falling in from above are unknown.
    std::vector<int> settled(squares.size(), -1);
    for (int column = 0; column < columns; ++column) {
        // The lowest free row of the column. Items fall towards row 0 and keep their order, so
        // with row 1 removed those of rows 2 and 3 come to rest in 1 and 2.
        int next = 0;
        for (int row = 0; row < rows; ++row) {
            int index = indexOf(row, column);
            if (!squares[index].item) continue;
            if (removed & bit(index)) {
                if (squares[index].hourglass) value += saveValue(squares[index]);
                continue;
            }
            // Indexed by resting place and holding the index before the move, so the squares can
            // still be looked up.
            settled[indexOf(next++, column)] = index;
        }
    }
    for (int at = 0; at < static_cast<int>(settled.size()); ++at) {
        // An hourglass in ice gains nothing from a peach beside it.
        if (settled[at] < 0 || !squares[settled[at]].hourglass || squares[settled[at]].frozen > 0) continue;
        bool met = false;
        forEachSideNeighbour(at, [&](int side) {
            int neighbour = settled[side];
            // Neighbours are judged where they come to rest, but the reach is measured between the
            // cells they stood in before the move.
            met = met || (neighbour >= 0 && squares[neighbour].peach && isWithinPeachReach(settled[at], neighbour));
        });
        // Added once however many peaches lie beside it. A removed hourglass never settles, so it
        // is not counted again here.
        if (met) value += saveValue(squares[settled[at]]);
    }
    return value;
}
