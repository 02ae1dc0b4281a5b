/*
 * Finds a win with the fewest steps by a breadth-first search over packed board states, and counts
 * how many such wins there are. A Search is built for one call and run once; it grows one layer
 * per step, first adding the states reached by waiting, which costs no step, then trying each
 * direction. The table numbers the stored states, and parents, moves and path counts lie in
 * vectors under the same number, so the winning moves can be read back from the end. Naming moves
 * and working out the winning frame need only the finished move list.
 */
#include "check/solver.h"

#include "check/dead_ends.h"
#include "check/search_state.h"
#include "check/state_table.h"
#include "check/step_rules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

namespace check {

namespace {

// One past the last direction index, so it shares the move_ byte with the directions without
// clashing, as long as their values count up from 0.
constexpr std::uint8_t WAIT_MOVE = static_cast<std::uint8_t>(DIRECTIONS.size());
constexpr std::uint32_t NO_PARENT = 0xffffffffu;

// Keeps path counts from growing past what the caller asked for: with a cap of 10, 7 + 6 gives 10.
std::uint64_t addCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) { return std::min(a + b, cap); }

// Good for a single run, since the table, the path counts and wins_ are not reset.
class Search {
public:
    Search(const LevelModel& model, const SearchState& start, const SolveOptions& options)
        : model_(model),
          start_(start),
          options_(options),
          layout_(model),
          table_(layout_.words()),
          key_(layout_.words()) {}

    SolveResult run() {
        const auto started = std::chrono::steady_clock::now();
        SolveResult result;
        result.verdict = explore(result);
        result.states = table_.size();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return result;
    }

private:
    // Layer by layer: the states first reached after `depth` steps sit in [layerBegin, movedEnd)
    // when reached by a step, and in [movedEnd, layerEnd) when reached by a wait after one.
    SolveResult::Verdict explore(SolveResult& result) {
        // The start is stored even when it is lost already, so the result reports one state and
        // not none.
        if (isDeadEnd(model_, start_)) {
            add(start_, NO_PARENT, 0, 0, false);
            return SolveResult::Verdict::Unsolvable;
        }
        add(start_, NO_PARENT, 0, 0, false);
        // The start counts as reached by a step. With 0 here no wait could begin from it and every
        // path count built on it would be 0.
        viaStep_[0] = 1;
        std::size_t layerBegin = 0;
        const bool timed = !model_.timers.empty();
        for (int depth = 0;; ++depth) {
            const std::size_t movedEnd = table_.size();
            // All waits of a layer come before its first step, because expandSteps passes on
            // paths(i), which must be complete by then. Without timers this pass is skipped and
            // movedEnd equals layerEnd.
            if (timed) {
                for (std::size_t i = layerBegin; i < movedEnd; ++i) {
                    if (!expandWaits(static_cast<std::uint32_t>(i), layerBegin)) {
                        return SolveResult::Verdict::GaveUp;
                    }
                }
            }
            const std::size_t layerEnd = table_.size();
            for (std::size_t i = layerBegin; i < layerEnd; ++i) {
                if (!expandSteps(static_cast<std::uint32_t>(i), layerEnd)) {
                    return SolveResult::Verdict::GaveUp;
                }
                // wins_ is capped at the wanted number, so the rest of the layer could not change
                // it.
                if (wins_ >= options_.solutionsWanted) {
                    break;
                }
            }
            // Tested only after the layer, so that other wins with equally many steps are counted
            // too. A win from the start itself is found at depth 0 and takes 1 step.
            if (wins_ > 0) {
                result.moves = pathTo(winner_);
                result.moves.push_back({Move::Kind::Step, winningDirection_, 0});
                result.steps = depth + 1;
                result.solutions = wins_;
                return SolveResult::Verdict::Solved;
            }
            // No step led to a new state, so there is no next layer to search.
            if (layerEnd == table_.size()) {
                return SolveResult::Verdict::Unsolvable;
            }
            layerBegin = layerEnd;
        }
    }

    // Adds `state` (or finds it); returns its number and whether it is new.
    std::pair<std::uint32_t, bool> add(const SearchState& state, std::uint32_t parent, std::uint8_t move, int frames,
                                       bool byWait) {
        layout_.pack(state, key_.data());
        const auto [index, fresh] = table_.insert(key_.data());
        // The vectors grow only with the table, which keeps their indexes equal to its numbers. A
        // known state keeps its first parent and move.
        if (fresh) {
            parent_.push_back(parent);
            move_.push_back(move);
            viaStep_.push_back(0);
            viaWait_.push_back(0);
            if (byWait) {
                waitFrames_.emplace(index, frames);
            }
        }
        return {index, fresh};
    }

    std::uint64_t paths(std::uint32_t i) const { return addCapped(viaStep_[i], viaWait_[i], options_.solutionsWanted); }

    bool full() const { return table_.size() >= options_.maxStates; }

    bool expandWaits(std::uint32_t i, std::size_t layerBegin) {
        if (viaStep_[i] == 0) {
            return true;
        }
        const SearchState state = layout_.unpack(table_.key(i));
        for (int frames : usefulWaits(model_, state)) {
            SearchState next;
            if (applyWait(model_, state, frames, next) != Outcome::Continues || isDeadEnd(model_, next)) {
                continue;
            }
            if (full()) {
                return false;
            }
            const auto [index, fresh] = add(next, i, WAIT_MOVE, frames, true);
            // A state from an earlier layer was reached in fewer steps, so this path to it is not
            // a shortest one and is not counted.
            if (fresh || index >= layerBegin) {
                viaWait_[index] = addCapped(viaWait_[index], viaStep_[i], options_.solutionsWanted);
            }
        }
        return true;
    }

    bool expandSteps(std::uint32_t i, std::size_t layerEnd) {
        const SearchState state = layout_.unpack(table_.key(i));
        for (Direction direction : DIRECTIONS) {
            SearchState next;
            const Outcome outcome = applyStep(model_, state, direction, next);
            if (outcome == Outcome::Won) {
                // Only the first win is kept for the move list; later ones just add to the count.
                if (wins_ == 0) {
                    winner_ = i;
                    winningDirection_ = direction;
                }
                wins_ = addCapped(wins_, paths(i), options_.solutionsWanted);
                continue;
            }
            if (outcome != Outcome::Continues || isDeadEnd(model_, next)) {
                continue;
            }
            if (full()) {
                return false;
            }
            const auto [index, fresh] = add(next, i, static_cast<std::uint8_t>(direction), 0, false);
            // Only states of the next layer gain paths here. An index below layerEnd was already
            // reached with no more steps than the current layer has.
            if (fresh || index >= layerEnd) {
                viaStep_[index] = addCapped(viaStep_[index], paths(i), options_.solutionsWanted);
            }
        }
        return true;
    }

    // Follows the parents back to the start, whose own move is never read, then reverses the list.
    std::vector<Move> pathTo(std::uint32_t i) const {
        std::vector<Move> moves;
        for (std::uint32_t at = i; parent_[at] != NO_PARENT; at = parent_[at]) {
            if (move_[at] == WAIT_MOVE) {
                moves.push_back({Move::Kind::Wait, Direction::Left, waitFrames_.at(at)});
            } else {
                moves.push_back({Move::Kind::Step, static_cast<Direction>(move_[at]), 0});
            }
        }
        std::reverse(moves.begin(), moves.end());
        return moves;
    }

    // The model and options are held by reference and must outlive the search; the start is a
    // copy.
    const LevelModel& model_;
    const SearchState start_;
    const SolveOptions& options_;
    // Must stay declared before table_ and key_, which are sized from it: members are initialized
    // in order of declaration.
    StateLayout layout_;
    StateTable table_;
    std::vector<std::uint64_t> key_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> move_;
    // Shortest paths to each state ending in a step and ending in a wait (a wait never follows a
    // wait: two waits in a row are one longer wait).
    std::vector<std::uint64_t> viaStep_;
    std::vector<std::uint64_t> viaWait_;
    std::unordered_map<std::uint32_t, int> waitFrames_;
    std::uint64_t wins_ = 0;
    std::uint32_t winner_ = 0;
    Direction winningDirection_ = Direction::Left;
};

}  // namespace

// 30 frames at a dt of 0.02 give "wait 0.60".
std::string moveName(const Move& move, float dt) {
    if (move.kind == Move::Kind::Step) {
        return std::string(directionName(move.direction));
    }
    char seconds[32] = {};
    std::snprintf(seconds, sizeof seconds, "wait %.2f", static_cast<double>(move.frames) * static_cast<double>(dt));
    return seconds;
}

// Counts from frame 0 at the first move. With movingFrames 10, the moves step, wait 5, step put
// the keys in frames 0 and 16 and the win in frame 26. A wait after the last step does not move
// the result.
std::uint64_t winningFrame(const std::vector<Move>& moves, int movingFrames) {
    std::uint64_t frame = 0;
    std::uint64_t lastKey = 0;
    for (const Move& move : moves) {
        if (move.kind == Move::Kind::Wait) {
            frame += static_cast<std::uint64_t>(move.frames);
        } else {
            lastKey = frame;
            frame += static_cast<std::uint64_t>(movingFrames) + 1;
        }
    }
    return lastKey + static_cast<std::uint64_t>(movingFrames);
}

SolveResult solve(const LevelModel& model, const SolveOptions& options) {
    return solveFrom(model, initialState(model), options);
}

SolveResult solveFrom(const LevelModel& model, const SearchState& start, const SolveOptions& options) {
    return Search(model, start, options).run();
}

}  // namespace check
