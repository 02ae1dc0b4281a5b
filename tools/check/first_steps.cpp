/*
 * Plays each direction once from the initial state and sorts the outcome: a win or a continuing
 * game counts as taken, and a continuing one is then searched to see whether a win remains.
 */
#include "check/first_steps.h"

#include "solver/dead_ends.h"
#include "solver/search.h"
#include "solver/search_state.h"
#include "solver/step_rules.h"

#include <limits>

namespace check {

FirstSteps firstSteps(const solver::LevelModel& model, std::size_t maxStates) {
    FirstSteps steps;
    const solver::SearchState start = solver::initialState(model);
    solver::SolveOptions options;
    // One solution is enough, as only the existence of a win matters here.
    options.solutionsWanted = 1;
    options.maxStates = maxStates;
    for (solver::Direction direction : solver::DIRECTIONS) {
        solver::SearchState next;
        const solver::Outcome outcome = solver::applyStep(model, start, direction, next);
        if (outcome == solver::Outcome::Won) {
            ++steps.taken;
            continue;
        }
        if (outcome != solver::Outcome::Continues) {
            continue;
        }
        ++steps.taken;
        // This test spares a full search where the loss already shows.
        if (solver::isDeadEnd(model, next)) {
            ++steps.lost;
            continue;
        }
        solver::Search rest(model, next, options);
        rest.advance(std::numeric_limits<std::size_t>::max());
        // The step stays in taken but not in lost, so with decided false, lost is only a lower
        // bound.
        if (rest.result().verdict == solver::SolveResult::Verdict::GaveUp) {
            steps.decided = false;
        } else if (rest.result().verdict == solver::SolveResult::Verdict::Unsolvable) {
            ++steps.lost;
        }
    }
    return steps;
}

}  // namespace check
