#pragma once
// How many screen pixels make one user-interface unit, so the interface reads alike on a phone held
// upright and on a 4K monitor.

#include <glm/vec2.hpp>

namespace frontend {

// The size the interface is designed at when the scene names none.
inline constexpr glm::vec2 DEFAULT_REFERENCE_SIZE{1280.0f, 720.0f};

// Scales by the screen's area against the reference's (halfway between fitting the width and
// fitting the height), within limits that keep text legible and controls within reach.
float uiScaleFor(glm::vec2 pixels, glm::vec2 reference);

}  // namespace frontend
