#pragma once
// A level record written as a level file, laid out as the shipped ones are, so that the game,
// the checker and a person read it as they read content/Levels.

#include "data/level_do.h"

#include <string>

namespace data {

// The file's text; reading it back gives the same record, but for a float that is no finite number,
// which is written as null and so refused by the level's rules. Every cell code must be valid UTF-8.
std::string levelFileText(const LevelDO& level);

}  // namespace data
