#include "check/time_to_spare.h"

#include "solver/search_state.h"
#include "solver/step_rules.h"

#include <algorithm>
#include <functional>

namespace check {

namespace {

// No race is measured beyond a minute of frames.
constexpr int LONGEST = 3600;

// Plays the solution with `pause(i)` frames of waiting before its step i; true when it still wins
// on its last step.
bool winsWith(const solver::LevelModel& model, const std::vector<solver::Move>& moves, const std::function<int(int)>& pause) {
    solver::SearchState state = solver::initialState(model);
    solver::SearchState next;
    int step = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const solver::Move& move = moves[i];
        if (move.kind == solver::Move::Kind::Wait) {
            if (solver::applyWait(model, state, move.frames, next) != solver::Outcome::Continues) {
                return false;
            }
            state = next;
            continue;
        }
        if (const int frames = pause(step++); frames > 0) {
            if (solver::applyWait(model, state, frames, next) != solver::Outcome::Continues) {
                return false;
            }
            state = next;
        }
        const solver::Outcome outcome = solver::applyStep(model, state, move.direction, next);
        if (outcome == solver::Outcome::Won) {
            return i + 1 == moves.size();
        }
        if (outcome != solver::Outcome::Continues) {
            return false;
        }
        state = next;
    }
    return false;
}

// The largest n in [0, LONGEST] for which `wins(n)` holds while it holds for every smaller n
// taken by doubling and halving; 0 when even n = 0 loses.
int longestWinning(const std::function<bool(int)>& wins) {
    if (!wins(0)) {
        return 0;
    }
    int low = 0;
    int high = 1;
    while (high <= LONGEST && wins(high)) {
        low = high;
        high *= 2;
    }
    if (high > LONGEST) {
        return wins(LONGEST) ? LONGEST : low;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (wins(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

std::optional<TimeToSpare> timeToSpare(const solver::LevelModel& model, const std::vector<solver::Move>& moves) {
    if (model.timers.empty() || moves.empty()) {
        return std::nullopt;
    }
    const int steps = static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const solver::Move& move) {
        return move.kind == solver::Move::Kind::Step;
    }));
    TimeToSpare spare;
    spare.spareFrames = LONGEST;
    for (int at = 0; at < steps; ++at) {
        spare.spareFrames = std::min(spare.spareFrames, longestWinning([&](int frames) {
                                         return winsWith(model, moves, [at, frames](int step) { return step == at ? frames : 0; });
                                     }));
    }
    spare.slowestStepFrames =
        model.step.frames + longestWinning([&](int frames) { return winsWith(model, moves, [frames](int) { return frames; }); });
    return spare;
}

}  // namespace check
