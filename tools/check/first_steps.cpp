#include "check/first_steps.h"

#include "check/dead_ends.h"
#include "check/search_state.h"
#include "check/solver.h"
#include "check/step_rules.h"

namespace check {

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
        const SolveResult rest = solveFrom(model, next, options);
        if (rest.verdict == SolveResult::Verdict::GaveUp) {
            steps.decided = false;
        } else if (rest.verdict == SolveResult::Verdict::Unsolvable) {
            ++steps.lost;
        }
    }
    return steps;
}

}  // namespace check
