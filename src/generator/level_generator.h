#pragma once
// Levels made and proven on the spot: candidate boards walked for a rung, each solved, the first
// that meets the rung's targets kept. The same seed and rung give the same level on every
// platform: the random numbers are our own, every decision is made in whole numbers, and the
// solver's search visits states in a fixed order.

#include "data/level_do.h"
#include "generator/board_walk.h"
#include "generator/seeded_random.h"
#include "generator/timing_cache.h"
#include "solver/first_steps.h"
#include "solver/solver.h"
#include "solver/timing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace generator {

// The level number a generated level carries in its file.
inline constexpr int GENERATED_LEVEL_NUMBER = 1;

struct GeneratedLevel {
    data::LevelDO level;
    std::vector<solver::Move> solution;   // one shortest win
    int steps = 0;
    std::uint64_t solutions = 0;          // distinct shortest wins, counted up to three
    std::size_t states = 0;               // states the search needed
    solver::FirstSteps firstSteps;
    int candidate = 0;                    // which candidate board was kept, from 0
    bool metTargets = false;              // false: the closest proven candidate, the targets out of reach
};

// One request, advanced a candidate board at a time so that the game can spread it over frames.
class LevelGeneration final {
public:
    // `timing` must outlive the generation.
    LevelGeneration(std::uint64_t seed, int rung, solver::Timing& timing);

    // Walks and proves one more candidate; true once a level is kept.
    bool advance();
    bool done() const { return result_.has_value(); }
    const GeneratedLevel& result() const { return *result_; }
    int candidatesTried() const { return next_; }

private:
    struct Proof {
        data::LevelDO level;
        solver::SolveResult search;
    };

    std::optional<Proof> solveBoard(const Rows& rows) const;
    void climb(Proof& proof, SeededRandom& random) const;
    std::optional<GeneratedLevel> prove(int candidate) const;
    bool meets(const GeneratedLevel& level) const;
    std::uint64_t closeness(const GeneratedLevel& level) const;

    std::uint64_t seed_;
    int rung_;
    // Mutable: a proof's model asks the cache, which keeps each answer it measures.
    mutable TimingCache timing_;
    int next_ = 0;
    std::optional<GeneratedLevel> closest_;
    std::optional<GeneratedLevel> result_;
};

GeneratedLevel generate(std::uint64_t seed, int rung, solver::Timing& timing);

}  // namespace generator
