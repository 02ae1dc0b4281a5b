#pragma once
// The colours of a cube template, read from its looks file "Prefabs/<code>".

#include "engine/math.h"

#include <string_view>

namespace engine {
class Engine;
}

namespace scene {

struct CubeLooks {
    engine::Color top;
    engine::Color sides;
    // The shape that tells the kind apart without its colour.
    engine::Color symbol;
};

// The looks of cube kind `code` from {"top": [r, g, b], "sides": [r, g, b], "symbol": [r, g, b]}
// (channels 0..1, an optional fourth for alpha). A missing or damaged file gives plain looks and
// one log line naming the file and what is wrong.
CubeLooks readCubeLooks(engine::Engine& engine, std::string_view code);

}  // namespace scene
