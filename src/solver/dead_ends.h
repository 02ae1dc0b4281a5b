#pragma once
// States from which no play can win, found without searching on: a cube that no character can
// ever reach (and no remover or countdown can take away) while it still has to go, a character
// that can reach no finish cube, or no character left that can ever take input.

#include "solver/level_model.h"
#include "solver/search_state.h"

namespace solver {

bool isDeadEnd(const LevelModel& model, const SearchState& state);

// The cells a character standing on `from` might still reach, stepping over standing cubes
// (hidden ones that can still be opened included) and through transfers, as far as the timers on
// the way allow. It may be more than can be reached, never less.
CellBits reachableFrom(const LevelModel& model, const SearchState& state, int from);

}  // namespace solver
