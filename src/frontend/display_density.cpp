/*
 * Starts at the least density, lets each usable reading only raise it, then caps the result, so
 * the order of the two readings does not matter.
 */
#include "frontend/display_density.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr float LEAST_DENSITY = 1.0f;
constexpr float MOST_DENSITY = 4.0f;
}  // namespace

float displayDensityFor(std::optional<float> diagonalDpi, glm::vec2 windowSize, glm::vec2 pixelSize) {
    float density = LEAST_DENSITY;
    if (diagonalDpi && std::isfinite(*diagonalDpi) && *diagonalDpi > 0.0f) {
        // 320 dots an inch give 2; 96 give 0.6, and the floor of 1 stands.
        density = std::max(density, *diagonalDpi / BASELINE_DPI);
    }
    if (windowSize.x > 0.0f && pixelSize.x > 0.0f && std::isfinite(pixelSize.x / windowSize.x)) {
        density = std::max(density, pixelSize.x / windowSize.x);
    }
    return std::min(density, MOST_DENSITY);
}

}  // namespace frontend
