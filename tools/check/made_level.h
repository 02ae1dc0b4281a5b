#pragma once
// The checker's way into the level generator: the level of a seed at a rung, or of a date, made
// with the game's own timing and written as a level file.

#include "check/check_options.h"
#include "generator/level_generator.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace check {

struct MadeLevel {
    std::uint64_t seed = 0;
    int rung = 0;
    std::string date;   // the daily level's, else empty
    generator::GeneratedLevel level;
    std::string text;   // the level file
};

// `options` asks for a level (CheckOptions::generates()).
MadeLevel makeLevel(const std::filesystem::path& gameContent, const CheckOptions& options);

// One line: what was asked for and the solver's measures of what came.
std::string madeLevelSummary(const MadeLevel& made);

}  // namespace check
