#pragma once
// How dense the display is against a baseline of 160 dots an inch (a phone's medium density, 1.0),
// so that distances a finger must travel are the same on every screen. Desktop monitors, at about
// 96 dots an inch, keep the baseline: the game's pixel distances were chosen there.

#include <glm/vec2.hpp>

#include <optional>

namespace frontend {

inline constexpr float BASELINE_DPI = 160.0f;

// From the dots per inch the platform reports (none where it reports nothing usable) and from how
// many framebuffer pixels one window unit holds (a high-density desktop's scaling), whichever says
// denser; kept from 1 to 4 (640 dots an inch), so a display that reports nonsense stays usable.
float displayDensityFor(std::optional<float> diagonalDpi, glm::vec2 windowSize, glm::vec2 pixelSize);

}  // namespace frontend
