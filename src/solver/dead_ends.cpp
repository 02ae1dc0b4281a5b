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
    friend Lanes operator-(Lanes a, const Lanes& b) {
        for (std::size_t i = 0; i < Words; ++i) {
            a.w[i] &= ~b.w[i];
        }
        return a;
    }
    // Every cell moved `by` cells on (cell + by) or back (cell - by).
    Lanes shiftedOn(std::size_t by) const {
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

struct Deadline {
    int layer = 0;
    int cell = 0;
};

template <std::size_t Words>
CellBits reach(const LevelModel& model, const SearchState& state, int from) {
    using Cells = Lanes<Words>;
    const CellBits passableCells = state.standing - model.hiddenForGood;
    const Cells grid = Cells::of(model.grid);
    const Cells notFirstColumn = grid - Cells::of(model.firstColumn);
    const Cells notLastColumn = grid - Cells::of(model.lastColumn);
    Cells passable = Cells::of(passableCells);
    const auto width = static_cast<std::size_t>(model.width);

    // A shown timer is gone before a character that needs more steps than its time allows gets there.
    std::array<Deadline, MAX_TIMERS> deadlines{};
    std::size_t timed = 0;
    const int stepFrames = model.movingFrames + 1;
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        if (passableCells.test(cell) && !cellHidden(model, state, cell)) {
            deadlines[timed++] = {state.timerLeft[t] / stepFrames + 1, cell};
        }
    }
    std::sort(deadlines.begin(), deadlines.begin() + static_cast<std::ptrdiff_t>(timed),
              [](const Deadline& a, const Deadline& b) { return a.layer < b.layer; });
    std::size_t nextDeadline = 0;

    CellBits start;
    start.set(from);
    Cells reached = Cells::of(start);
    for (int layer = 1;; ++layer) {
        for (; nextDeadline < timed && deadlines[nextDeadline].layer < layer; ++nextDeadline) {
            CellBits expired;
            expired.set(deadlines[nextDeadline].cell);
            passable = passable - Cells::of(expired);
        }
        Cells next = (reached.shiftedOn(1) & notFirstColumn) | (reached.shiftedBack(1) & notLastColumn) |
                     reached.shiftedOn(width) | reached.shiftedBack(width);
        next = (next & passable) | reached;
        for (const DestinationGroup& group : model.destinations) {
            if (next.intersects(Cells::of(group.transfers))) {
                next = next | (Cells::of(group.destinations) & passable);
            }
        }
        if (next == reached) {
            return reached.cells();
        }
        reached = next;
    }
}

}  // namespace

CellBits reachableFrom(const LevelModel& model, const SearchState& state, int from) {
    if (model.cellCount <= 64) {
        return reach<1>(model, state, from);
    }
    if (model.cellCount <= 128) {
        return reach<2>(model, state, from);
    }
    if (model.cellCount <= 256) {
        return reach<4>(model, state, from);
    }
    return reach<CELL_WORDS>(model, state, from);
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
    const CellBits stranded = state.standing - model.finishes - model.vanishing - reached - removable;
    return stranded.any();
}

}  // namespace solver
