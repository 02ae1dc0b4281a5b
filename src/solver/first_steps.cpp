/*
 * Tries each of the four directions from the initial state and judges the board it leaves, first
 * with the cheap dead-end test and then, if that finds nothing, with a full search for one
 * solution.
 */
#include "solver/first_steps.h"

#include "solver/dead_ends.h"
#include "solver/search.h"
#include "solver/search_state.h"
#include "solver/step_rules.h"

#include <limits>

namespace solver {

FirstSteps firstSteps(const LevelModel& model, std::size_t maxStates) {
    FirstSteps steps;
    const SearchState start = initialState(model);
    SolveOptions options;
    options.solutionsWanted = 1;
    options.maxStates = maxStates;
    for (Direction direction : DIRECTIONS) {
        SearchState next;
        const Outcome outcome = applyStep(model, start, direction, next);
        if (outcome == Outcome::Won) {
            ++steps.taken;
            continue;
        }
        if (outcome != Outcome::Continues) {
            continue;
        }
        ++steps.taken;
        if (isDeadEnd(model, next)) {
            ++steps.lost;
            continue;
        }
        // Each direction gets its own budget of maxStates. When one gives up, the others are still
        // counted, so lost is then a lower bound.
        Search rest(model, next, options);
        rest.advance(std::numeric_limits<std::size_t>::max());
        if (rest.result().verdict == SolveResult::Verdict::GaveUp) {
            steps.decided = false;
        } else if (rest.result().verdict == SolveResult::Verdict::Unsolvable) {
            ++steps.lost;
        }
    }
    return steps;
}

}  // namespace solver
