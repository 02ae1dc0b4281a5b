/*
 * Tells the search which states can no longer be won, so that it need not go on from them. For
 * each unfinished character, reachableFrom floods the grid in layers of one step each, and
 * isDeadEnd compares the cells reached with the finishes and with the cubes still standing.
 */
#include "check/dead_ends.h"

#include <algorithm>
#include <array>

namespace check {

namespace {

// A shift by one carries a cell at the end of a row into the next row, so the column it would wrap
// into is taken out. At width 4, cell 3 shifted on becomes cell 4, the first column of row 1, and
// is dropped.
CellBits neighbours(const LevelModel& model, const CellBits& cells) {
    CellBits out = cells.shiftedOn(1) - model.firstColumn;
    out |= cells.shiftedBack(1) - model.lastColumn;
    out |= cells.shiftedOn(model.width);
    out |= cells.shiftedBack(model.width);
    return out & model.grid;
}

struct Deadline {
    int layer = 0;
    int cell = 0;
};

}  // namespace

CellBits reachableFrom(const LevelModel& model, const SearchState& state, int from) {
    const CellBits passable = state.standing - model.hiddenForGood;
    // A shown timer is gone before a character that needs more steps than its time allows gets there.
    std::array<Deadline, MAX_TIMERS> deadlines{};
    std::size_t timed = 0;
    const int stepFrames = model.movingFrames + 1;
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        if (passable.test(cell) && !cellHidden(model, state, cell)) {
            // The layer is the last one in which the timer can still be entered. With 14 moving
            // frames a step takes 15, so 40 frames left give 40 / 15 + 1 = 3: the cell is open in
            // layer 3 and expired from layer 4.
            deadlines[timed++] = {state.timerLeft[t] / stepFrames + 1, cell};
        }
    }
    // Sorted by layer, so one index moving forward is enough to expire the timers as the flood
    // advances.
    std::sort(deadlines.begin(), deadlines.begin() + static_cast<std::ptrdiff_t>(timed),
              [](const Deadline& a, const Deadline& b) { return a.layer < b.layer; });
    CellBits expired;
    std::size_t nextDeadline = 0;

    CellBits reached;
    reached.set(from);
    CellBits frontier = reached;
    for (int layer = 1;; ++layer) {
        for (; nextDeadline < timed && deadlines[nextDeadline].layer < layer; ++nextDeadline) {
            expired.set(deadlines[nextDeadline].cell);
        }
        CellBits next = (neighbours(model, frontier) & passable) - expired - reached;
        for (const DestinationGroup& group : model.destinations) {
            if (next.intersects(group.transfers)) {
                next |= (group.destinations & passable) - reached;
            }
        }
        // The flood must end here at some point, since each earlier round added at least one new
        // cell of a finite grid.
        if (next.none()) {
            return reached;
        }
        reached |= next;
        frontier = next;
    }
}

bool isDeadEnd(const LevelModel& model, const SearchState& state) {
    const int count = static_cast<int>(model.characters.size());
    bool anyoneMoves = false;
    CellBits reached;
    for (int c = 0; c < count; ++c) {
        const CharacterState& character = state.characters[static_cast<std::size_t>(c)];
        const bool hidden = characterHidden(model, state, c);
        if (character.finished) {
            continue;
        }
        const int group = model.characters[static_cast<std::size_t>(c)].hiddenGroup;
        // The group index is used only for a hidden character, which the order of this condition
        // ensures.
        if (hidden && !model.groups[static_cast<std::size_t>(group)].openable) {
            return true;
        }
        anyoneMoves = anyoneMoves || (!hidden && !character.locked);
        const CellBits mine = reachableFrom(model, state, character.cell);
        if (!mine.intersects(state.standing & model.finishes)) {
            return true;
        }
        reached |= mine;
    }
    if (!anyoneMoves) {
        return true;
    }
    CellBits removable;
    for (const RemoverGroup& group : model.removers) {
        if (reached.intersects(group.removers & state.standing)) {
            removable |= group.removed;
        }
    }
    // What remains are standing cubes that no character reaches, no reachable remover takes away,
    // and that are neither finishes nor vanishing. A single one makes the state a dead end.
    const CellBits stranded = state.standing - model.finishes - model.vanishing - reached - removable;
    return stranded.any();
}

}  // namespace check
