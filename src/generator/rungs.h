#pragma once
// The ladder of difficulty: for each rung, the boards it walks (grids, characters, special cubes)
// and the targets a proven board must meet to be kept, by the solver's measures (shortest steps,
// how many shortest ways, states searched, the share of first steps that lose).

#include "generator/board_walk.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace generator {

inline constexpr int FIRST_RUNG = 1;
inline constexpr int LAST_RUNG = 10;

struct RungTargets {
    int minSteps = 1;
    int maxSteps = 99;
    std::uint64_t maxSolutions = 2;
    std::size_t minStates = 0;
    // At least lostNumerator / lostDenominator of the first steps a player can take leave no win.
    int lostNumerator = 0;
    int lostDenominator = 1;
    int minFirstSteps = 1;
};

struct Rung {
    std::vector<WalkSettings> walks;   // one is picked for each candidate board
    RungTargets targets;
    // A search past this many states gives the candidate up.
    std::size_t maxStates = 0;
    // Candidates tried for the targets before the closest proven one is taken.
    int candidates = 0;
    // Changes tried on a proven board whose search is still too short.
    int climbs = 0;
};

// `number` from FIRST_RUNG to LAST_RUNG; others are clamped.
const Rung& rung(int number);

}  // namespace generator
