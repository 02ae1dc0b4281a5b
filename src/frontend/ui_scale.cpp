/*
 * Works out the interface scale as the square root of the ratio between two areas, held between
 * two limits.
 */
#include "frontend/ui_scale.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
constexpr float SMALLEST_SCALE = 0.5f;
constexpr float LARGEST_SCALE = 4.0f;
}  // namespace

float uiScaleFor(glm::vec2 pixels, glm::vec2 reference) {
    const float referenceArea = reference.x * reference.y;
    const float area = pixels.x * pixels.y;
    // The negated comparisons let NaN fall back to 1 as well.
    if (!(referenceArea > 0.0f) || !(area > 0.0f)) {
        return 1.0f;
    }
    // 2560 x 1440 against 1280 x 720 is four times the area, so the scale is 2.
    return std::clamp(std::sqrt(area / referenceArea), SMALLEST_SCALE, LARGEST_SCALE);
}

}  // namespace frontend
