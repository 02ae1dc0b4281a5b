#pragma once
// Small changes to a proven board, for climbing towards a rung's targets: a cube taken away or
// added beside the others, an ordinary cube doubled or a double made plain. Characters, finishes
// and linked or special cubes stay as they are.

#include "generator/board_walk.h"
#include "generator/seeded_random.h"

namespace generator {

// `rows` with one change, or the same rows when the cell drawn allows none.
Rows changedBoard(const Rows& rows, SeededRandom& random);

}  // namespace generator
