/*
 * Runs a complete search from the level's start and times it, and offers two helpers that turn
 * moves into text and into frame counts.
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

// Each step takes `movingFrames` + 1 frames until the next key, but the last counts only up to its
// resolution, and waits after it add nothing. With 10 moving frames, step, wait 5, step puts the
// last key at 11 + 5 = 16 and the win at frame 26.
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
    const auto started = std::chrono::steady_clock::now();
    Search search(model, initialState(model), options);
    // An unlimited slice lets one call run to the end; the number of states is still bounded by
    // options.maxStates.
    search.advance(std::numeric_limits<std::size_t>::max());
    SolveResult result = search.result();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace solver
