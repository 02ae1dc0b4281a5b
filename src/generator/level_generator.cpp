#include "generator/level_generator.h"

#include "generator/board_changes.h"
#include "generator/level_text.h"
#include "generator/rungs.h"
#include "generator/seeded_random.h"
#include "solver/level_model.h"
#include "solver/search_state.h"
#include "solver/step_rules.h"

#include <algorithm>

namespace generator {

namespace {

// Walks tried for one candidate before it counts as none.
constexpr int WALK_ATTEMPTS = 20;
// A board this many steps short of the rung's shortest is not worth climbing.
constexpr int CLIMB_STEPS_SHORT = 2;
// Counted up to three, so a board with two shortest ways is told from one with more.
constexpr std::uint64_t SOLUTIONS_COUNTED = 3;

int openingSteps(const solver::LevelModel& model) {
    const solver::SearchState start = solver::initialState(model);
    int taken = 0;
    for (solver::Direction direction : solver::DIRECTIONS) {
        solver::SearchState next;
        const solver::Outcome outcome = solver::applyStep(model, start, direction, next);
        taken += outcome == solver::Outcome::Continues || outcome == solver::Outcome::Won ? 1 : 0;
    }
    return taken;
}

}  // namespace

LevelGeneration::LevelGeneration(std::uint64_t seed, int rung, solver::Timing& timing)
    : seed_(seed), rung_(std::clamp(rung, FIRST_RUNG, LAST_RUNG)), timing_(timing) {}

std::optional<LevelGeneration::Proof> LevelGeneration::solveBoard(const Rows& rows) const {
    const Rung& ladder = rung(rung_);
    Proof proof{levelOf(rows, GENERATED_LEVEL_NUMBER), {}};
    const solver::LevelModel model = solver::buildLevelModel(GENERATED_LEVEL_NUMBER, proof.level, timing_);
    // Counting the first steps a player can take costs four steps, not a search: a board that
    // offers too few is dropped before it is solved.
    if (model.beyondSolver || openingSteps(model) < ladder.targets.minFirstSteps) {
        return std::nullopt;
    }
    solver::SolveOptions options;
    options.solutionsWanted = SOLUTIONS_COUNTED;
    options.maxStates = ladder.maxStates;
    proof.search = solver::solve(model, options);
    if (proof.search.verdict != solver::SolveResult::Verdict::Solved || proof.search.solutions > ladder.targets.maxSolutions) {
        return std::nullopt;
    }
    return proof;
}

// A proven board whose search is shorter than the rung asks is changed a cell at a time, each
// change kept that leaves it proven with a longer search and no shorter a win.
void LevelGeneration::climb(Proof& proof, SeededRandom& random) const {
    const Rung& ladder = rung(rung_);
    for (int round = 0; round < ladder.climbs; ++round) {
        if (proof.search.states >= ladder.targets.minStates && proof.search.steps >= ladder.targets.minSteps) {
            return;
        }
        Rows rows;
        for (const data::LevelRowDO& row : proof.level.level) {
            rows.push_back(row.row);
        }
        std::optional<Proof> changed = solveBoard(changedBoard(rows, random));
        if (changed && changed->search.states > proof.search.states && changed->search.steps >= proof.search.steps) {
            proof = std::move(*changed);
        }
    }
}

std::optional<GeneratedLevel> LevelGeneration::prove(int candidate) const {
    const Rung& ladder = rung(rung_);
    SeededRandom random(mixSeed(seed_, static_cast<std::uint64_t>(rung_), static_cast<std::uint64_t>(candidate)));
    const WalkSettings& settings = ladder.walks[random.index(ladder.walks.size())];
    const std::optional<Rows> rows = buildBoard(settings, random, WALK_ATTEMPTS);
    if (!rows) {
        return std::nullopt;
    }
    std::optional<Proof> proof = solveBoard(*rows);
    if (!proof) {
        return std::nullopt;
    }
    if (proof->search.steps + CLIMB_STEPS_SHORT >= ladder.targets.minSteps) {
        climb(*proof, random);
    }
    GeneratedLevel level;
    level.level = std::move(proof->level);
    level.candidate = candidate;
    level.solution = std::move(proof->search.moves);
    level.steps = proof->search.steps;
    level.solutions = proof->search.solutions;
    level.states = proof->search.states;
    level.firstSteps = solver::firstSteps(solver::buildLevelModel(GENERATED_LEVEL_NUMBER, level.level, timing_), ladder.maxStates);
    if (!level.firstSteps.decided) {
        return std::nullopt;
    }
    return level;
}

bool LevelGeneration::meets(const GeneratedLevel& level) const {
    const RungTargets& targets = rung(rung_).targets;
    return level.steps >= targets.minSteps && level.steps <= targets.maxSteps && level.states >= targets.minStates &&
           level.firstSteps.taken >= targets.minFirstSteps &&
           level.firstSteps.lost * targets.lostDenominator >= targets.lostNumerator * level.firstSteps.taken;
}

// How near a proven board that misses the targets comes to them: the more targets it meets the
// closer, then the longer its search.
std::uint64_t LevelGeneration::closeness(const GeneratedLevel& level) const {
    const RungTargets& targets = rung(rung_).targets;
    const std::uint64_t met = (level.steps >= targets.minSteps && level.steps <= targets.maxSteps ? 1u : 0u) + (level.states >= targets.minStates ? 1u : 0u) +
                              (level.firstSteps.lost * targets.lostDenominator >= targets.lostNumerator * level.firstSteps.taken &&
                                       level.firstSteps.taken >= targets.minFirstSteps
                                   ? 1u
                                   : 0u);
    return met << 32 | std::min<std::uint64_t>(level.states, 0xffffffffu);
}

bool LevelGeneration::advance() {
    if (done()) {
        return true;
    }
    const Rung& ladder = rung(rung_);
    const int candidate = next_++;
    std::optional<GeneratedLevel> level = prove(candidate);
    if (level && meets(*level)) {
        level->metTargets = true;
        result_ = std::move(level);
        return true;
    }
    if (level && (!closest_ || closeness(*level) > closeness(*closest_))) {
        closest_ = std::move(level);
    }
    // Past the rung's candidates the closest proven board is taken; where none was proven yet, the
    // next one proven is.
    if (candidate + 1 >= ladder.candidates && closest_) {
        result_ = std::move(closest_);
        return true;
    }
    return false;
}

GeneratedLevel generate(std::uint64_t seed, int rung, solver::Timing& timing) {
    LevelGeneration generation(seed, rung, timing);
    while (!generation.advance()) {
    }
    return generation.result();
}

}  // namespace generator
