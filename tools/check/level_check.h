#pragma once
// What the checker learned about one level and about the pack: the records its reports are
// written from.

#include "check/replay.h"
#include "check/time_to_spare.h"
#include "data/findings.h"
#include "solver/first_steps.h"
#include "solver/solver.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace check {

struct LevelCheck {
    int level = 0;
    std::string resource;
    data::Findings findings;
    int width = 0;
    int height = 0;
    // Cubes by kind as the file writes them; the cube beneath a character counts as "o".
    std::map<std::string, int> cubes;
    int characters = 0;
    // Why the search could not decide, when it could not (a board too large, too many states).
    std::optional<std::string> undecided;
    std::optional<solver::SolveResult> search;
    std::optional<ReplayResult> replay;
    // With --first-steps, for a level the search decided.
    std::optional<solver::FirstSteps> firstSteps;
    // With --first-steps, for a solved level with timers.
    std::optional<TimeToSpare> timeToSpare;
    // Where the checker and the game disagree: a solution the game does not confirm.
    std::vector<std::string> checkerFaults;

    // Nothing for a level with faults or one the search could not decide.
    std::optional<bool> solvable() const;
    // Sound, solvable and confirmed by the game.
    bool passed() const;
};

struct CheckReport {
    data::Findings pack;
    std::vector<LevelCheck> levels;
    float dt = 0.0f;
    // How many shortest solutions each search counted up to.
    std::uint64_t solutionsWanted = 0;

    bool passed() const;
};

}  // namespace check
