#pragma once
// How unforgiving a level's opening is: of the first steps a player can take without losing at
// once, how many leave a board that can no longer be won. A designer's measure of the dead ends
// a board offers, beside the states its search needs.

#include "solver/level_model.h"

#include <cstddef>

namespace solver {

struct FirstSteps {
    int taken = 0;          // first steps after which play goes on, or that win outright
    int lost = 0;           // of those, the ones from which no win remains
    bool decided = true;    // false when a search gave up before it could tell
};

// Each first step is searched to its end, so this costs up to four searches of the level.
FirstSteps firstSteps(const LevelModel& model, std::size_t maxStates);

}  // namespace solver
