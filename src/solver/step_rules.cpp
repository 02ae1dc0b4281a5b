/*
 * Plays one step or one wait on a copy of a state and says how play stands after it. A step fixes
 * at the key who walks and where to, then merges two ordered streams, timer cubes running out and
 * characters' steps being resolved, by frame and then by rank within the frame. What one turn
 * changes is seen by the turns after it. Without timers just the characters' turns remain.
 * usefulWaits() picks the waits worth trying through applyWait(), tuned to the frame in which a
 * step is resolved.
 */
#include "solver/step_rules.h"

#include <algorithm>
#include <array>

namespace solver {

namespace {

// `left` is the frame of the move, counted from 0, and `rank` the cube's turn within that frame.
struct RunOut {
    int left = 0;
    int rank = 0;
    int timer = 0;
};

// The timers that run out within the first `frames` frames from now, in the order the game's
// frames reach them.
struct RunOuts {
    std::array<RunOut, MAX_TIMERS> events;
    std::size_t size = 0;
};

// The bound is strict: with `frames` at 10, counts 0 to 9 run out and 10 does not. Hidden or
// missing cubes are passed over, as a count held at 0 would read as running out at once.
RunOuts runOutsWithin(const LevelModel& model, const SearchState& state, int frames) {
    RunOuts found;
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        if (state.standing.test(cell) && !cellHidden(model, state, cell) && state.timerLeft[t] < frames) {
            found.events[found.size++] = {state.timerLeft[t], LevelModel::cubeRank(cell), static_cast<int>(t)};
        }
    }
    std::sort(found.events.begin(), found.events.begin() + static_cast<std::ptrdiff_t>(found.size),
              [](const RunOut& a, const RunOut& b) { return a.left != b.left ? a.left < b.left : a.rank < b.rank; });
    return found;
}

// Plays one step in place. An object serves a single run(), since resolved_ and shownTimers_ are
// cleared on construction alone.
class StepRun {
public:
    StepRun(const LevelModel& model, SearchState& state, Direction direction)
        : model_(model), state_(state), direction_(direction), count_(static_cast<int>(model.characters.size())) {}

    Outcome run() {
        bool anyone = false;
        // Settled for everyone before anything moves: a character unlocked or shown during the
        // step does not walk in it.
        for (int c = 0; c < count_; ++c) {
            const CharacterState& character = state_.characters[index(c)];
            walking_[index(c)] = takesInput(model_, state_, c);
            from_[index(c)] = character.cell;
            to_[index(c)] = model_.neighbour(character.cell, direction_);
            anyone = anyone || walking_[index(c)];
        }
        if (!anyone) {
            return Outcome::NoMove;
        }
        return model_.timers.empty() ? resolveSteps() : runTimed();
    }

private:
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }

    // Without timers only the order of the characters' turns in the last moving frame matters.
    Outcome resolveSteps() {
        for (int c = 0; c < count_; ++c) {
            if (walking_[index(c)]) {
                const Outcome outcome = resolve(c);
                if (outcome != Outcome::Continues) {
                    return outcome;
                }
            }
        }
        return Outcome::Continues;
    }

    Outcome runTimed() {
        const int last = model_.step.resolvedAfter;
        const RunOuts found = runOutsWithin(model_, state_, last + 1);
        const auto& events = found.events;
        std::size_t next = 0;
        for (; next < found.size && events[next].left < last; ++next) {
            if (!runOut(events[next])) {
                return Outcome::Lost;
            }
        }
        // The last moving frame: the steps are resolved in the characters' turns, timer cubes run
        // out in theirs.
        for (int c = 0; c < count_; ++c) {
            if (!walking_[index(c)]) {
                continue;
            }
            // A character that began the level on cell 5 has rank 10, a timer cube there 11, a
            // character from cell 6 rank 12, so that cube goes between the two. One pass is enough
            // because the characters are listed in board order.
            for (; next < found.size && events[next].rank < model_.characterRank(c); ++next) {
                if (!runOut(events[next])) {
                    return Outcome::Lost;
                }
            }
            const Outcome outcome = resolve(c);
            if (outcome != Outcome::Continues) {
                return outcome;
            }
        }
        for (; next < found.size; ++next) {
            if (!runOut(events[next])) {
                return Outcome::Lost;
            }
        }
        advanceTimers(last + 1);
        return Outcome::Continues;
    }

    // Where the rules see character c when a timer of rank `rank` runs out `left` frames into the step.
    int gridPosition(int c, int left, int rank) const {
        if (!walking_[index(c)] || resolved_[index(c)]) {
            return state_.characters[index(c)].cell;
        }
        // A character with an earlier turn than the cube has already moved in this frame. With
        // `left` at 5, a character of rank 10 has moved 5 frames when a cube of rank 11 runs out,
        // but 4 when one of rank 9 does.
        const int moved = model_.characterRank(c) < rank ? left : left - 1;
        if (moved <= 0) {
            return from_[index(c)];
        }
        const std::uint64_t frames =
            model_.atDestination[index(from_[index(c)]) * DIRECTIONS.size() + static_cast<std::size_t>(direction_)];
        return (frames >> moved & 1u) != 0 ? to_[index(c)] : from_[index(c)];
    }

    // The timer's cell empties; whoever the rules see on it falls.
    bool runOut(const RunOut& event) {
        const int cell = model_.timers[index(event.timer)].cell;
        // A departure or remover may have taken the cube since the list was made; its end then
        // does nothing.
        if (!state_.standing.test(cell)) {
            return true;
        }
        for (int c = 0; c < count_; ++c) {
            if (gridPosition(c, event.left, event.rank) == cell) {
                return false;
            }
        }
        state_.standing.reset(cell);
        return true;
    }

    // Whether a shown character other than c stands on `cell` as c's step is resolved: one whose
    // step is still to be resolved has not arrived anywhere.
    bool anotherStandsOn(int c, int cell) const {
        for (int d = 0; d < count_; ++d) {
            const bool arrived = !walking_[index(d)] || resolved_[index(d)];
            if (d != c && arrived && !characterHidden(model_, state_, d) && state_.characters[index(d)].cell == cell) {
                return true;
            }
        }
        return false;
    }

    // Character c leaves a cube: it wears down by one, unless someone else still stands on it; a
    // broken destination is remembered.
    void departure(int c, int cell) {
        if (!state_.standing.test(cell) || anotherStandsOn(c, cell)) {
            return;
        }
        const CellModel& cube = model_.cells[index(cell)];
        // Two characters leaving one double cube in the same step use it up: the first marks it
        // damaged, the second breaks it.
        if (cube.isDouble && !state_.damaged.test(cell)) {
            state_.damaged.set(cell);
            return;
        }
        state_.standing.reset(cell);
        state_.damaged.reset(cell);
        // Cubes taken by a remover or a timer set no bit here, so transfer() does not count them
        // as broken.
        if (cube.destination >= 0) {
            state_.records |= std::uint64_t{1} << cube.destination;
        }
    }

    // The order of turns matters here. With characters on single cubes 3 and 4, the one on 3
    // first, a step left breaks 3 before the second arrives there, and play is lost. A step right
    // brings the first onto 4 before the second leaves, so cube 4 is spared.
    Outcome resolve(int c) {
        resolved_[index(c)] = true;
        departure(c, from_[index(c)]);
        const int cell = to_[index(c)];
        if (cell == NO_CELL || !state_.standing.test(cell) || cellHidden(model_, state_, cell)) {
            return Outcome::Lost;
        }
        state_.characters[index(c)].cell = static_cast<std::int16_t>(cell);
        const CellModel& cube = model_.cells[index(cell)];
        switch (cube.arrival) {
            case Arrival::Open:
                open(cube.opens);
                return Outcome::Continues;
            case Arrival::Transfer:
                return transfer(c, cell);
            case Arrival::Lock:
                setPlayerLock(c);
                return Outcome::Continues;
            case Arrival::Remove:
                if (cube.removes >= 0) {
                    const CellBits removed = model_.removers[index(cube.removes)].removed & state_.standing;
                    state_.standing -= removed;
                    state_.damaged -= removed;
                }
                return Outcome::Continues;
            case Arrival::Finish:
                return finish(c);
            case Arrival::ChangeLook:
            case Arrival::Nothing:
                return Outcome::Continues;
        }
        return Outcome::Continues;
    }

    // A second arrival does not restart the group's timers. Those shown now are marked, for
    // advanceTimers() to give them their full time.
    void open(int group) {
        if (group < 0 || state_.open(group)) {
            return;
        }
        state_.opened |= std::uint64_t{1} << group;
        for (int t : model_.groups[index(group)].timers) {
            shownTimers_ |= std::uint64_t{1} << t;
        }
    }

    // The character lands on the first standing destination of its number, or, with none left but
    // one that broke, falls where it stood; with neither it stays.
    Outcome transfer(int c, int cell) {
        const int group = model_.cells[index(cell)].transfer;
        if (group < 0) {
            return Outcome::Continues;
        }
        for (int destination : model_.destinations[index(group)].cells) {
            if (state_.standing.test(destination)) {
                // The transfer cube wears as if walked off. The destination cube's own arrival
                // effect is not played.
                departure(c, cell);
                state_.characters[index(c)].cell = static_cast<std::int16_t>(destination);
                return cellHidden(model_, state_, destination) ? Outcome::Lost : Outcome::Continues;
            }
        }
        return (state_.records >> group & 1u) != 0 ? Outcome::Lost : Outcome::Continues;
    }

    // Once all are locked, the first unfinished character is freed, which may be c itself. A lone
    // character on a lock cube is thus freed in the same call.
    void setPlayerLock(int c) {
        state_.characters[index(c)].locked = true;
        int locked = 0;
        for (int i = 0; i < count_; ++i) {
            locked += state_.characters[index(i)].locked ? 1 : 0;
        }
        if (locked != count_) {
            return;
        }
        for (int i = 0; i < count_; ++i) {
            if (!state_.characters[index(i)].finished) {
                state_.characters[index(i)].locked = false;
                return;
            }
        }
    }

    // With three characters, the first two to finish are locked and play goes on; the third is
    // judged by the board, where a leftover cube turns the finish into a loss.
    Outcome finish(int c) {
        if (count_ > 1) {
            state_.characters[index(c)].finished = true;
            int finished = 0;
            for (int i = 0; i < count_; ++i) {
                finished += state_.characters[index(i)].finished ? 1 : 0;
            }
            if (finished < count_) {
                setPlayerLock(c);
                return Outcome::Continues;
            }
        }
        return boardCleared(model_, state_) ? Outcome::Won : Outcome::Lost;
    }

    // Timers still counting had more frames left than the step ran, as the others ran out in
    // runTimed(), so the subtraction stays at 0 or above: 20 left after 18 frames gives 2.
    void advanceTimers(int frames) {
        for (std::size_t t = 0; t < model_.timers.size(); ++t) {
            if ((shownTimers_ >> t & 1u) != 0) {
                state_.timerLeft[t] = model_.timers[t].frames;
            } else if (state_.standing.test(model_.timers[t].cell) && !cellHidden(model_, state_, model_.timers[t].cell)) {
                state_.timerLeft[t] -= frames;
            } else {
                state_.timerLeft[t] = 0;
            }
        }
    }

    const LevelModel& model_;
    SearchState& state_;
    Direction direction_;
    int count_;
    // walking_, from_ and to_ stay as run() set them; once resolved_ is true, a character's place
    // is read from the state instead.
    std::array<bool, MAX_CHARACTERS> walking_{};
    std::array<bool, MAX_CHARACTERS> resolved_{};
    std::array<int, MAX_CHARACTERS> from_{};
    std::array<int, MAX_CHARACTERS> to_{};
    std::uint64_t shownTimers_ = 0;
};

}  // namespace

// Hidden cubes count too, since `standing` holds them.
bool boardCleared(const LevelModel& model, const SearchState& state) { return (state.standing - model.finishes).none(); }

// After a win or a loss `to` may be half played; Search reads it for Continues alone.
Outcome applyStep(const LevelModel& model, const SearchState& from, Direction direction, SearchState& to) {
    to = from;
    return StepRun(model, to, direction).run();
}

Outcome applyWait(const LevelModel& model, const SearchState& from, int frames, SearchState& to) {
    to = from;
    if (model.timers.empty()) {
        return Outcome::Continues;
    }
    // With 5 frames left, a wait of 5 leaves the cube standing at 0, to go in the next move's
    // first frame; a wait of 6 takes it away. Nobody moves meanwhile, so a character on such a
    // cube is lost.
    const RunOuts found = runOutsWithin(model, to, frames);
    for (std::size_t e = 0; e < found.size; ++e) {
        const RunOut& event = found.events[e];
        const int cell = model.timers[static_cast<std::size_t>(event.timer)].cell;
        for (std::size_t c = 0; c < model.characters.size(); ++c) {
            const int at = to.characters[c].cell;
            if (at == cell) {
                return Outcome::Lost;
            }
        }
        to.standing.reset(cell);
    }
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        const bool counting = to.standing.test(cell) && !cellHidden(model, to, cell);
        to.timerLeft[t] = counting ? to.timerLeft[t] - frames : 0;
    }
    return Outcome::Continues;
}

// Finds, per counting timer, the shortest wait that has its cube gone in the frame before the next
// step is resolved. With resolvedAfter 18 and 50 left, waiting 33 leaves 17: the cube goes in
// frame 17 and the step lands in frame 18. A timer at 17 or less needs no wait.
std::vector<int> usefulWaits(const LevelModel& model, const SearchState& state) {
    std::vector<int> waits;
    const int beforeResolution = model.step.resolvedAfter - 1;
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        const int left = state.timerLeft[t];
        if (!state.standing.test(cell) || cellHidden(model, state, cell) || left <= beforeResolution) {
            continue;
        }
        bool occupied = false;
        for (std::size_t c = 0; c < model.characters.size(); ++c) {
            occupied = occupied || (!characterHidden(model, state, static_cast<int>(c)) && state.characters[c].cell == cell);
        }
        if (!occupied) {
            waits.push_back(left - beforeResolution);
        }
    }
    // Two timers may ask for the same wait; kept twice, it would make Search count one path as
    // two.
    std::sort(waits.begin(), waits.end());
    waits.erase(std::unique(waits.begin(), waits.end()), waits.end());
    return waits;
}

}  // namespace solver
