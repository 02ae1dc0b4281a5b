#pragma once
// Where a grid cell lies on the platform: column i at x = i, row n at z = -n; cubes stand at
// height 0 and the characters on them at 0.5.

#include "engine/math.h"

#include <cstdint>

namespace board {

inline constexpr float CHARACTER_HEIGHT = 0.5f;

inline engine::Vec3 cubePlace(std::int32_t row, std::int32_t column) {
    return {static_cast<float>(column), 0.0f, static_cast<float>(-row)};
}

inline engine::Vec3 characterPlace(std::int32_t row, std::int32_t column) {
    return {static_cast<float>(column), CHARACTER_HEIGHT, static_cast<float>(-row)};
}

}  // namespace board
