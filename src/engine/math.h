#pragma once
// Vector types and the few numeric rules the game relies on.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Moves a toward b by t, with t limited to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int32_t roundHalfEven(float value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// Nearest whole number, halves away from zero (4.5 -> 5, -4.5 -> -5).
inline std::int32_t roundHalfAway(float value) { return static_cast<std::int32_t>(std::round(value)); }

// Truncation toward zero.
inline std::int32_t truncateToInt(float value) { return static_cast<std::int32_t>(value); }

}  // namespace engine
