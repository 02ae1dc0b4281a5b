/*
 * Turns moves into text and frame counts, and runs one Search from a level's start to its verdict,
 * timing it.
 */
#include "solver/solver.h"

#include "solver/search.h"
#include "solver/search_state.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace solver {

std::string moveName(const Move& move, float dt) {
    if (move.kind == Move::Kind::Step) {
        return std::string(directionName(move.direction));
    }
    char seconds[32] = {};
    std::snprintf(seconds, sizeof seconds, "wait %.2f", static_cast<double>(move.frames) * static_cast<double>(dt));
    return seconds;
}

int moveFrames(const Move& move, const StepTime& step) { return move.kind == Move::Kind::Wait ? move.frames : step.frames; }

// Frames count from the first move, a leading wait included; waits after the last step add
// nothing. With steps of 20 frames resolved after 18, the moves step, wait 10, step put the last
// key at 30 and the win at 48.
std::uint64_t winningFrame(const std::vector<Move>& moves, const StepTime& step) {
    std::uint64_t frame = 0;
    std::uint64_t lastKey = 0;
    for (const Move& move : moves) {
        if (move.kind == Move::Kind::Step) {
            lastKey = frame;
        }
        frame += static_cast<std::uint64_t>(moveFrames(move, step));
    }
    return lastKey + static_cast<std::uint64_t>(step.resolvedAfter);
}

SolveResult solve(const LevelModel& model, const SolveOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    Search search(model, initialState(model), options);
    search.advance(std::numeric_limits<std::size_t>::max());
    SolveResult result = search.result();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace solver
