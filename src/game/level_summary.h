#pragma once
// The level list's header: how many levels are won of how many, and the stars earned, in the
// player's language ("12 / 60 · 9 ★").

#include "data/language_do.h"

#include <cstdint>
#include <string>

namespace game {

// The object that shows it, in the level list's top left corner.
inline constexpr const char* LEVEL_SUMMARY_OBJECT = "levels.summary";

// The language's pattern with the won levels at "{0}", the levels at "{1}" and the stars at "{2}";
// a pattern that leaves a mark out shows without that number.
std::string levelSummaryText(const data::LanguageDO& language, std::int32_t won, std::int32_t levels,
                             std::int32_t stars);

}  // namespace game
