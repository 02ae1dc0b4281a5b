#pragma once
// The files of a level pack checked together: level files numbered from 1 without gaps, the
// English fallback language, and every language's texts for every level.

#include "data/findings.h"
#include "engine/resources.h"

#include <filesystem>
#include <vector>

namespace check {

struct PackContents {
    // The number of level files as the game counts them.
    int levelCount = 0;
    // The numbers that have a level file, in ascending order.
    std::vector<int> numbered;
};

PackContents listPack(const engine::Resources& resources);

data::Findings validatePack(const engine::Resources& resources, const PackContents& contents);

}  // namespace check
