#pragma once
// The run's one store of the player's own levels, shared by every screen that lists, keeps or
// opens them, read from the data folder when first asked for.

#include "data/my_levels.h"
#include "engine/engine.h"

#include <memory>

namespace data {

struct RunMyLevels {
    std::unique_ptr<MyLevels> levels;
};

inline MyLevels& myLevels(engine::Engine& engine) {
    std::unique_ptr<MyLevels>& levels = engine.runServices().get<RunMyLevels>().levels;
    if (!levels) {
        levels = std::make_unique<MyLevels>(engine.dataDir(), engine.log());
    }
    return *levels;
}

}  // namespace data
