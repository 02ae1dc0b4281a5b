#pragma once
// A generated level as a level file: the layout the shipped levels have, one row to a line, so the
// same level is the same bytes everywhere (its SHA-256 is what the tests hold on to).

#include "data/level_do.h"
#include "generator/board_walk.h"

#include <string>

namespace generator {

// The level record of a board, numbered `levelNumber`, its platform at the origin.
data::LevelDO levelOf(const Rows& rows, int levelNumber);

std::string levelText(const data::LevelDO& level);

}  // namespace generator
