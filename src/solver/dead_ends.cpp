/*
 * Decides whether a search state is already lost by flooding the board from each unfinished
 * character and looking at what the floods leave out. Cells are numbered row by row and kept as
 * bits, so one layer of a flood is a few shifts and masks over all cells at once. The two public
 * functions choose the word count from the board's size; deadEnd then calls reach for each
 * character whose region is not known yet. Every approximation leans towards reaching too much, so
 * that a state that can still be won is not thrown away.
 */
#include "solver/dead_ends.h"

#include <algorithm>
#include <array>

namespace solver {

namespace {

// The cells of a board in as few words as it needs, so that a small board's flood fill is a
// handful of word operations.
template <std::size_t Words>
struct Lanes {
    std::array<std::uint64_t, Words> w{};

    // Cell 70 is bit 6 of word 1. The cell must lie below 64 * Words.
    static Lanes one(int cell) {
        Lanes out;
        out.w[static_cast<std::size_t>(cell) / 64] = std::uint64_t{1} << (cell % 64);
        return out;
    }
    // Takes only the first words, so the board must fit in them; the size tests at the end of the
    // file see to that.
    static Lanes of(const CellBits& cells) {
        Lanes out;
        std::copy_n(cells.words.begin(), Words, out.w.begin());
        return out;
    }
    CellBits cells() const {
        CellBits out;
        std::copy_n(w.begin(), Words, out.words.begin());
        return out;
    }
    bool any() const {
        std::uint64_t all = 0;
        for (std::uint64_t word : w) {
            all |= word;
        }
        return all != 0;
    }
    bool intersects(const Lanes& other) const {
        std::uint64_t all = 0;
        for (std::size_t i = 0; i < Words; ++i) {
            all |= w[i] & other.w[i];
        }
        return all != 0;
    }
    friend bool operator==(const Lanes&, const Lanes&) = default;
    friend Lanes operator|(Lanes a, const Lanes& b) {
        for (std::size_t i = 0; i < Words; ++i) {
            a.w[i] |= b.w[i];
        }
        return a;
    }
    friend Lanes operator&(Lanes a, const Lanes& b) {
        for (std::size_t i = 0; i < Words; ++i) {
            a.w[i] &= b.w[i];
        }
        return a;
    }
    // Set difference: the cells of a that are not in b.
    friend Lanes operator-(Lanes a, const Lanes& b) {
        for (std::size_t i = 0; i < Words; ++i) {
            a.w[i] &= ~b.w[i];
        }
        return a;
    }
    // Every cell moved `by` cells on (cell + by) or back (cell - by).
    Lanes shiftedOn(std::size_t by) const {
        // Goes from the top word down to the first one that can receive bits. A shift by 70 is one
        // word and 6 bits: word 1 gets word 0 moved up by 6, and word 2 gets word 1 moved up by 6
        // plus the top 6 bits of word 0. The carry is skipped when bits is 0, because shifting a
        // 64-bit word by 64 is undefined.
        Lanes out;
        const std::size_t words = by / 64;
        const std::size_t bits = by % 64;
        for (std::size_t i = Words; i-- > words;) {
            std::uint64_t moved = w[i - words] << bits;
            if (bits != 0 && i > words) {
                moved |= w[i - words - 1] >> (64 - bits);
            }
            out.w[i] = moved;
        }
        return out;
    }
    Lanes shiftedBack(std::size_t by) const {
        Lanes out;
        const std::size_t words = by / 64;
        const std::size_t bits = by % 64;
        for (std::size_t i = 0; i + words < Words; ++i) {
            std::uint64_t moved = w[i + words] >> bits;
            if (bits != 0 && i + words + 1 < Words) {
                moved |= w[i + words + 1] << (64 - bits);
            }
            out.w[i] = moved;
        }
        return out;
    }
};

// Filled only for the shown timers of a state (most levels have none), so left unset otherwise.
struct Deadline {
    int layer;
    int cell;
};

// Grows the reached set by one step per layer until a layer adds nothing. The start cell counts as
// reached even when it is not passable itself.
template <std::size_t Words>
Lanes<Words> reach(const LevelModel& model, const SearchState& state, int from) {
    using Cells = Lanes<Words>;
    const CellBits passableCells = state.standing - model.hiddenForGood;
    const Cells grid = Cells::of(model.grid);
    const Cells notFirstColumn = grid - Cells::of(model.firstColumn);
    const Cells notLastColumn = grid - Cells::of(model.lastColumn);
    Cells passable = Cells::of(passableCells);
    const auto width = static_cast<std::size_t>(model.width);

    // A shown timer is gone before a character that needs more steps than its time allows gets there.
    std::array<Deadline, MAX_TIMERS> deadlines;
    std::size_t timed = 0;
    const int stepFrames = model.step.frames;
    // A timer hidden in this state gets no deadline and stays passable throughout, which can only
    // make the result larger. With 50 frames left and steps of 20 the layer is 50 / 20 + 1 = 3:
    // the cell can be entered up to the third step and is taken out before the fourth.
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        if (passableCells.test(cell) && !cellHidden(model, state, cell)) {
            deadlines[timed++] = {state.timerLeft[t] / stepFrames + 1, cell};
        }
    }
    // In order of layer, so that one index moving forward finds all that fall due.
    std::sort(deadlines.begin(), deadlines.begin() + static_cast<std::ptrdiff_t>(timed),
              [](const Deadline& a, const Deadline& b) { return a.layer < b.layer; });
    std::size_t nextDeadline = 0;

    const bool transfers = !model.destinations.empty();
    Cells reached = Cells::one(from);
    for (int layer = 1;; ++layer) {
        for (; nextDeadline < timed && deadlines[nextDeadline].layer < layer; ++nextDeadline) {
            passable = passable - Cells::one(deadlines[nextDeadline].cell);
        }
        // One step right, left, down and up. A sideways step must not wrap round the edge: at
        // width 5, cell 4 moved on by 1 is cell 5, the first column of the next row, which the
        // mask drops. Steps off the top or bottom need no mask of their own, since passable holds
        // standing cubes only.
        Cells next = (reached.shiftedOn(1) & notFirstColumn) | (reached.shiftedBack(1) & notLastColumn) |
                     reached.shiftedOn(width) | reached.shiftedBack(width);
        // Cells reached earlier stay in, even if their timer has since run out: a character that
        // was there in time may have gone on from them.
        next = (next & passable) | reached;
        // Landing on a transfer brings in its destinations within the same layer, at no cost in
        // steps. Only destinations that are still passable count.
        for (std::size_t g = 0; transfers && g < model.destinations.size(); ++g) {
            const DestinationGroup& group = model.destinations[g];
            if (next.intersects(Cells::of(group.transfers))) {
                next = next | (Cells::of(group.destinations) & passable);
            }
        }
        // Passable only ever shrinks, so once a layer adds nothing no later one can.
        if (next == reached) {
            return reached;
        }
        reached = next;
    }
}

// The dead-end test in as few words as the board needs.
template <std::size_t Words>
bool deadEnd(const LevelModel& model, const SearchState& state) {
    using Cells = Lanes<Words>;
    const Cells standing = Cells::of(state.standing);
    const Cells finishesLeft = standing & Cells::of(model.finishes);
    const Cells passable = Cells::of(state.standing - model.hiddenForGood);
    // Without transfers and timers a step can always be walked back, so two characters in one
    // region, each starting on a cube it could walk onto, reach the same cells.
    const bool stepsGoBothWays = model.destinations.empty() && model.timers.empty();
    std::array<Cells, MAX_CHARACTERS> regions{};
    std::size_t regionCount = 0;
    const int count = static_cast<int>(model.characters.size());
    bool anyoneMoves = false;
    Cells reached;
    for (int c = 0; c < count; ++c) {
        const CharacterState& character = state.characters[static_cast<std::size_t>(c)];
        const bool hidden = characterHidden(model, state, c);
        if (character.finished) {
            continue;
        }
        // The group index is read only for a hidden character, which has one. If its group can
        // never open, that character can never finish.
        const int group = model.characters[static_cast<std::size_t>(c)].hiddenGroup;
        if (hidden && !model.groups[static_cast<std::size_t>(group)].openable) {
            return true;
        }
        anyoneMoves = anyoneMoves || takesInput(model, state, c);
        const Cells here = Cells::one(character.cell);
        // A flood may start on a cell that cannot be walked back onto. Its region is then one-way,
        // so it is neither looked up nor kept for the other characters.
        const bool onPassable = passable.intersects(here);
        const Cells* known = nullptr;
        if (stepsGoBothWays && onPassable) {
            for (std::size_t r = 0; r < regionCount && known == nullptr; ++r) {
                known = regions[r].intersects(here) ? &regions[r] : nullptr;
            }
        }
        // A known region has passed the finish test and is already part of reached.
        if (known != nullptr) {
            continue;
        }
        const Cells mine = reach<Words>(model, state, character.cell);
        if (!mine.intersects(finishesLeft)) {
            return true;
        }
        if (onPassable) {
            regions[regionCount++] = mine;
        }
        reached = reached | mine;
    }
    // A state whose characters have all finished also ends here, so a caller must test for a win
    // first, as firstSteps does.
    if (!anyoneMoves) {
        return true;
    }
    Cells removable;
    // A remover counts only while its own cube stands and some character can get to it.
    for (const RemoverGroup& group : model.removers) {
        if (reached.intersects(Cells::of(group.removers) & standing)) {
            removable = removable | Cells::of(group.removed);
        }
    }
    // What is left must still go but has no way to. Cubes hidden for good are never in reached, so
    // they count as stranded unless a remover takes them.
    const Cells stranded = standing - Cells::of(model.finishes) - Cells::of(model.vanishing) - reached - removable;
    return stranded.any();
}

}  // namespace

// A board of 10 by 13 has 130 cells and takes the four-word version. These limits and those in
// isDeadEnd must never exceed 64 times the word count, or cells would be cut off.
CellBits reachableFrom(const LevelModel& model, const SearchState& state, int from) {
    if (model.cellCount <= 64) {
        return reach<1>(model, state, from).cells();
    }
    if (model.cellCount <= 128) {
        return reach<2>(model, state, from).cells();
    }
    if (model.cellCount <= 256) {
        return reach<4>(model, state, from).cells();
    }
    return reach<CELL_WORDS>(model, state, from).cells();
}

bool isDeadEnd(const LevelModel& model, const SearchState& state) {
    if (model.cellCount <= 64) {
        return deadEnd<1>(model, state);
    }
    if (model.cellCount <= 128) {
        return deadEnd<2>(model, state);
    }
    if (model.cellCount <= 256) {
        return deadEnd<4>(model, state);
    }
    return deadEnd<CELL_WORDS>(model, state);
}

}  // namespace solver
