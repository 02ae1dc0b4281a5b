#pragma once
// Checks one level file completely, reporting every fault rather than the first, and gives the
// level's record when nothing stops the game from building it.

#include "data/findings.h"
#include "data/level_do.h"
#include "engine/resources.h"

#include <optional>
#include <string>
#include <string_view>

namespace data {

struct ValidatedLevel {
    Findings findings;
    // Present when the file has no fault.
    std::optional<data::LevelDO> level;
};

// `resource` names the file in every line ("Levels/3"); `text` is its contents, nothing when the
// file is missing.
ValidatedLevel validateLevel(std::string_view resource, const std::optional<std::string>& text);
// The same for the file of `resource`, which is not read when it is larger than a level file may be.
ValidatedLevel validateLevel(const engine::Resources& resources, std::string_view resource);

}  // namespace data
