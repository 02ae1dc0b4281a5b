#pragma once
// How much time a level with timers leaves a player who stops to think, measured on its shortest
// solution with the solver's frame-exact rules: the longest pause at the worst moment, and the
// slowest steady pace that still wins. A designer's measure of how hard the race is.

#include "solver/level_model.h"
#include "solver/solver.h"

#include <optional>
#include <vector>

namespace check {

struct TimeToSpare {
    // The longest wait that can be added before any one step of the solution, at the moment where
    // the least is left, with the solution still winning.
    int spareFrames = 0;
    // The most frames a step may take (its own and a wait before it) with every step of the
    // solution taken at that pace and the solution still winning.
    int slowestStepFrames = 0;
};

// Nothing for a level without timers. A pause or pace beyond a minute counts as a minute.
std::optional<TimeToSpare> timeToSpare(const solver::LevelModel& model, const std::vector<solver::Move>& moves);

}  // namespace check
