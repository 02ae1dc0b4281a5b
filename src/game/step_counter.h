#pragma once
// The game screen's corner: the level in play and the steps taken in this attempt, in the
// player's language.

#include "data/language_do.h"

#include <cstdint>
#include <string>

namespace game {

// `label` with `number` at its "{0}"; a label without one gets the number after a space, so a
// translation that lost its mark still says which.
std::string withNumber(const std::string& label, std::int64_t number);
// The same with any words at the mark (a name, "3+").
std::string withText(const std::string& label, const std::string& words);

// Two lines: the level's number, then the steps taken.
std::string stepCounterText(const data::LanguageDO& language, std::int32_t level, int steps);

}  // namespace game
